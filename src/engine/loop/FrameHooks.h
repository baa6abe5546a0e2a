#pragma once
// The phases of one engine frame, in the order Engine::step runs them. Engine services
// (tasks, animators, timelines, particles, tweens, the catalogue, the render pipeline) hook
// into their phase here instead of being named by the frame loop.
#include <functional>

namespace Engine {

enum class FramePhase {
  Input,       // injected input of this frame becomes current
  Start,       // first-frame steps of components enabled before this frame
  Update,      // every-frame steps of components
  Routines,    // component-owned routines
  Tasks,       // the main-thread task queue, drained in order
  Animators,
  Timelines,
  Particles,
  Tweens,
  Catalog,     // asset catalogue completions
  LateUpdate,  // late-frame steps of components
  Render,      // render pipeline, per camera
  EndOfFrame,  // end-of-frame routines and waits
  Destroy,     // deferred destruction
};

class FrameHooks {
 public:
  using Hook = std::function<void()>;
  // Hooks of one phase run in the order they were added, after the engine's own work of that
  // phase. A hook added while a phase runs first runs in the next frame. Returns a token.
  static int Add(FramePhase phase, Hook hook);
  // Removing an absent token does nothing; a hook removed while its phase runs does not run.
  static void Remove(int token);
  // Runs the hooks of one phase (called by the frame loop).
  static void Run(FramePhase phase);
};

}  // namespace Engine
