#pragma once
// The engine's worker threads: a fixed number (one per hardware thread, at least two),
// started on first use and joined on shutdown after the queued work has run.
#include <cstddef>
#include <functional>

namespace Engine {

class ThreadPool {
 public:
  // Thread-safe. An exception escaping fn is written to the engine log as an unhandled error.
  // After Shutdown, work runs on a fresh pool.
  static void Post(std::function<void()> fn);
  static std::size_t ThreadCount();
  // True on one of the pool's threads.
  static bool IsPoolThread();
  // Runs what is queued, then joins the threads. Not from a pool thread.
  static void Shutdown();
};

}  // namespace Engine
