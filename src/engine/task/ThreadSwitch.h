#pragma once
// Moving a coroutine between threads: `co_await Tasks::SwitchToThreadPool()` continues on a
// pool thread; `co_await Tasks::SwitchToMainThread()` continues on the main thread, at once
// when already there, otherwise at the next drain of the main-thread queue (in posting order).
#include <coroutine>

#include "engine/core/MainThread.h"
#include "engine/task/MainThreadQueue.h"
#include "engine/task/Task.h"
#include "engine/task/ThreadPool.h"

namespace Engine::Tasks {

struct SwitchToThreadPoolAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) const {
    ThreadPool::Post(detail::Resumer::For(handle));
  }
  void await_resume() const noexcept {}
};

struct SwitchToMainThreadAwaiter {
  bool await_ready() const noexcept { return IsMainThread(); }
  void await_suspend(std::coroutine_handle<> handle) const {
    MainThreadQueue::Post(detail::Resumer::For(handle));
  }
  void await_resume() const noexcept {}
};

inline SwitchToThreadPoolAwaiter SwitchToThreadPool() { return {}; }
inline SwitchToMainThreadAwaiter SwitchToMainThread() { return {}; }

}  // namespace Engine::Tasks
