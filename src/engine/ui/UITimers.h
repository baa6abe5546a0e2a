#pragma once
// The interface toolkit's own timers: callbacks after an interval, once, a number of times or
// until removed. They run on interface time (unscaled frame time, so a paused game still has
// a working interface) in the frame's Update phase, after the components' every-frame steps.
// Main thread only.
#include <functional>

namespace Engine::UI {

class UITimers {
 public:
  using Callback = std::function<void()>;

  // Calls `callback` every `interval` seconds; `repeat` is how many calls, 0 for every
  // interval until removed. At most one call per frame per timer. `key` (any address that
  // identifies the callback) lets a caller that only has the same callback again remove it.
  // Returns a token.
  static int Add(float interval, int repeat, Callback callback, const void* key = nullptr);
  // Removing an absent timer does nothing; a timer removed during a step does not run.
  static void Remove(int token);
  static void RemoveKey(const void* key);
  static bool Exists(int token);
  static int count();
  static void Clear();

  // One step of interface time (the frame loop calls this).
  static void Advance(float seconds);
};

}  // namespace Engine::UI
