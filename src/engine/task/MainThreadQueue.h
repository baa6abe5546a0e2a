#pragma once
// Work handed to the main thread. The frame loop drains it once per frame (in the task phase),
// in the order it was posted; work posted while a drain runs, from any thread, waits for the
// next drain.
#include <cstddef>
#include <functional>

namespace Engine {

class MainThreadQueue {
 public:
  // Thread-safe.
  static void Post(std::function<void()> fn);
  // Runs what was posted before the call. An exception from one item is written to the engine
  // log as an unhandled error and the rest still run. Main thread only.
  static void Drain();
  static std::size_t PendingCount();
  // Drops everything queued (between tests).
  static void Clear();
};

}  // namespace Engine
