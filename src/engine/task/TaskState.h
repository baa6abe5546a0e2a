#pragma once
// The shared record behind a Task: its outcome and who waits for it. Producers (a coroutine's
// promise, a completion source) write it once; Task handles read it. It reports an
// unobserved failure to the engine log when the last reference goes away.
//
// Cancellation is silent: the waiters of a canceled task are dropped, not called. A coroutine
// suspended on it is destroyed where it waits (its locals are destroyed, no code of it runs),
// which cancels its own task in turn, like a routine dying with its owner. That keeps an
// engine reset from running game code against objects it has just destroyed.
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

namespace Engine {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

namespace detail {

class TaskStateBase {
 public:
  using Continuation = std::function<void()>;

  TaskStateBase() = default;
  TaskStateBase(const TaskStateBase&) = delete;
  TaskStateBase& operator=(const TaskStateBase&) = delete;
  virtual ~TaskStateBase();

  TaskStatus Status() const;
  bool IsDone() const { return Status() != TaskStatus::Pending; }

  // Runs fn once the task has succeeded or failed: at once (on this thread) when it already
  // has, otherwise on the thread that finishes it. Never for a canceled task.
  void AddContinuation(Continuation fn);

  // The failure, marking it as seen. Null unless faulted or canceled.
  std::exception_ptr TakeError();
  // Marks the outcome as seen without reading it (a success needs no report anyway).
  void MarkObserved();

  bool Fail(std::exception_ptr error);
  bool Cancel();

 protected:
  // Sets the outcome under the lock (by the caller's store step) and runs the waiters.
  bool Finish(TaskStatus status, std::exception_ptr error, const std::function<void()>& store);

  mutable std::mutex mutex_;

 private:
  TaskStatus status_ = TaskStatus::Pending;
  std::exception_ptr error_;
  bool observed_ = false;
  std::vector<Continuation> continuations_;
};

template <class T>
class TaskState final : public TaskStateBase {
 public:
  template <class V>
  bool Succeed(V&& value) {
    return Finish(TaskStatus::Succeeded, nullptr,
                  [&] { value_.emplace(std::forward<V>(value)); });
  }
  // Only valid once succeeded.
  T& Value() {
    std::lock_guard lock(mutex_);
    return *value_;
  }

 private:
  std::optional<T> value_;
};

template <>
class TaskState<void> final : public TaskStateBase {
 public:
  bool Succeed() { return Finish(TaskStatus::Succeeded, nullptr, [] {}); }
};

}  // namespace detail
}  // namespace Engine
