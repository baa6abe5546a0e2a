#pragma once
// The frame driver. One call of step(dt) is one frame:
//
//   Time::BeginFrame(dt), then for each FramePhase in order the engine's own work of that
//   phase followed by the FrameHooks of the phase:
//     Input       (hooks only: injected input becomes current)
//     Start       Start of every component enabled before this phase that has not started
//     Update      Update of every started, enabled component
//     Routines    routines whose wait is over
//     Tasks, Animators, Timelines, Particles, Tweens, Catalog   (hooks only)
//     LateUpdate  LateUpdate of every started, enabled component, then the camera brains
//     Render      (hooks only)
//     EndOfFrame  routines waiting for the end of the frame
//     Destroy     destruction queued by Object::Destroy that is due
//
// Within a step components run in the order they were enabled; a component enabled during a
// step first runs in the next frame.
#include <functional>

namespace Engine {

void step(float deltaTime);
// True while step() runs.
bool isSteppingFrame();

// Raises the quit flag the app loop reads and sends OnApplicationQuit to every component
// (once: later calls do nothing until Reset).
void Quit();
bool quitRequested();
// Sends OnApplicationPause(paused) to every component when the state changes.
void SetApplicationPause(bool paused);
bool isApplicationPaused();

// Back to a clean engine (for tests): destroys every object and template, drops routines,
// forgets scenes and their handlers, resets Time, clears the quit and pause flags, then runs
// the reset handlers (engine services clear their own state there).
void Reset();
int AddResetHandler(std::function<void()> handler);
void RemoveResetHandler(int token);

}  // namespace Engine
