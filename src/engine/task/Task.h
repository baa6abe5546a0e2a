#pragma once
// An awaitable result of asynchronous work: a value (or nothing, for Task<void>) or an
// exception. A coroutine returning Task<T> starts at once and runs until its first
// suspension; its continuations run on the thread that finishes it (use
// Tasks::SwitchToMainThread to come back). Non-coroutine users learn the outcome on the main
// thread through OnCompleted. A failure nobody reads is written to the engine log as an
// unhandled error once the last reference goes away; Forget() hands a task over to that rule.
// A coroutine waiting on a task that gets canceled is destroyed silently (see TaskState.h).
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/task/TaskCanceledError.h"
#include "engine/task/TaskState.h"

namespace Engine {

template <class T = void>
class Task;

namespace detail {

// Runs fn on the main thread: at once when called there, otherwise through the main-thread
// queue.
void RunOnMainThread(std::function<void()> fn);

// Owns a suspended coroutine until it is resumed; a frame that is never resumed is destroyed
// with its last owner instead of leaking.
class Resumer {
 public:
  explicit Resumer(std::coroutine_handle<> handle) : handle_(handle) {}
  Resumer(const Resumer&) = delete;
  Resumer& operator=(const Resumer&) = delete;
  ~Resumer() {
    if (handle_) handle_.destroy();
  }
  void Resume() {
    if (auto h = std::exchange(handle_, nullptr)) h.resume();
  }
  // A copyable callable for queues that hold std::function.
  static std::function<void()> For(std::coroutine_handle<> handle) {
    auto owner = std::make_shared<Resumer>(handle);
    return [owner] { owner->Resume(); };
  }

 private:
  std::coroutine_handle<> handle_;
};

template <class T>
class TaskPromiseBase {
 public:
  TaskPromiseBase() : state_(std::make_shared<TaskState<T>>()) {}
  ~TaskPromiseBase() {
    // Destroyed before finishing: nobody will ever finish it.
    state_->Cancel();
  }
  std::suspend_never initial_suspend() noexcept { return {}; }
  std::suspend_never final_suspend() noexcept { return {}; }
  void unhandled_exception() {
    try {
      throw;
    } catch (const TaskCanceledError&) {
      state_->Cancel();
    } catch (...) {
      state_->Fail(std::current_exception());
    }
  }
  Task<T> get_return_object();

 protected:
  std::shared_ptr<TaskState<T>> state_;
};

template <class T>
class TaskPromise : public TaskPromiseBase<T> {
 public:
  template <class V>
  void return_value(V&& value) {
    this->state_->Succeed(std::forward<V>(value));
  }
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
 public:
  void return_void() { state_->Succeed(); }
};

}  // namespace detail

template <class T>
class Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using ValueType = T;

  // An empty handle: no task. Every member but valid() requires a task.
  Task() = default;
  explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

  bool valid() const { return state_ != nullptr; }
  TaskStatus Status() const { return state_->Status(); }
  bool IsCompleted() const { return state_->IsDone(); }
  bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
  bool IsCanceled() const { return Status() == TaskStatus::Canceled; }

  // The value, or the failure rethrown. A pending task throws std::logic_error.
  decltype(auto) Result() const {
    if (!IsCompleted()) throw std::logic_error("the task has not completed yet");
    if (auto error = state_->TakeError()) std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>) return static_cast<T&>(state_->Value());
  }

  // The failure (marking it as seen), or null when the task succeeded or is pending.
  std::exception_ptr Exception() const { return state_->TakeError(); }

  // Calls fn(task) on the main thread once the task has succeeded or failed: at once when it
  // already has and this is the main thread; otherwise at completion when that happens on the
  // main thread, else at the next drain of the main-thread queue. Reading the outcome in fn
  // observes it. A canceled task calls nobody.
  void OnCompleted(std::function<void(const Task&)> fn) const {
    state_->AddContinuation([task = *this, fn = std::move(fn)] {
      detail::RunOnMainThread([task, fn] { fn(task); });
    });
  }

  // Gives up this handle. A later failure is written to the engine log as unhandled.
  void Forget() { state_.reset(); }

  struct Awaiter {
    Task task;
    bool await_ready() const { return task.IsCompleted(); }
    void await_suspend(std::coroutine_handle<> handle) const {
      task.state_->AddContinuation(detail::Resumer::For(handle));
    }
    T await_resume() const {
      if constexpr (std::is_void_v<T>) {
        task.Result();
      } else if constexpr (std::is_copy_constructible_v<T>) {
        return task.Result();
      } else {
        return std::move(task.Result());
      }
    }
  };
  Awaiter operator co_await() const { return Awaiter{*this}; }

  static Task FromException(std::exception_ptr error) {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->Fail(std::move(error));
    return Task(std::move(state));
  }

 private:
  std::shared_ptr<detail::TaskState<T>> state_;
};

template <class T>
Task<T> detail::TaskPromiseBase<T>::get_return_object() {
  return Task<T>(state_);
}

template <class V>
Task<std::decay_t<V>> FromResult(V&& value) {
  auto state = std::make_shared<detail::TaskState<std::decay_t<V>>>();
  state->Succeed(std::forward<V>(value));
  return Task<std::decay_t<V>>(std::move(state));
}

inline Task<void> CompletedTask() {
  auto state = std::make_shared<detail::TaskState<void>>();
  state->Succeed();
  return Task<void>(std::move(state));
}

}  // namespace Engine
