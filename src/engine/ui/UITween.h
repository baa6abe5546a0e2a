#pragma once
// The interface toolkit's tweens (separate from the game's tween library): made here, stepped
// on interface time in the frame's Tweens phase, and killed one by one, by target or all at
// once (the reload of the game kills them all). Main thread only.
#include <memory>

#include "engine/ui/UITweener.h"

namespace Engine::UI {

class UITween {
 public:
  // A tween from `start` to `end` over `duration` seconds, running from the next step.
  static std::shared_ptr<UITweener> To(float start, float end, float duration);

  static bool IsTweening(const void* target);
  // Kills every tween of the target (see UITweener::Kill).
  static void Kill(const void* target, bool complete = false);
  static void KillAll(bool complete = false);
  // Tweens that have not finished.
  static int count();

  // One step of interface time (the frame loop calls this).
  static void Advance(float seconds);
};

}  // namespace Engine::UI
