#pragma once
// Host tasks that scripts can await: a task handed to a script is a thenable host object that
// resolves with the task's result, or rejects with its error, on the main thread. Engine tasks
// (Engine::Task<T>) cross as host tasks by themselves (EngineTypes.h).
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/js/Value.h"

namespace JS {

class HostTask {
 public:
  virtual ~HostTask() = default;
  // Calls `done` once the task has finished: on the main thread, at once when it already has.
  virtual void OnCompleted(std::function<void()> done) = 0;
  virtual bool IsCompleted() const = 0;
  virtual bool IsFaulted() const = 0;
  virtual std::string ErrorText() const = 0;
  // The task's result as a script value (undefined for a task without result).
  virtual void WriteResult(ValueOut& out) const = 0;
};

// Runs `fn` on the main thread: at once when called there, else through the engine's
// main-thread queue (drained once per frame).
void PostToMainThread(std::function<void()> fn);

// A task completed by hand, from any thread (engine tasks, Engine::Task<T>, cross by themselves).
template <class T = void>
class TaskSource final : public HostTask, public std::enable_shared_from_this<TaskSource<T>> {
 public:
  using ResultType = T;

  template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
  void SetResult(U value) {
    {
      std::lock_guard lock(mutex_);
      if (done_) return;
      result_ = std::move(value);
    }
    Finish();
  }
  template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
  void SetResult() {
    {
      std::lock_guard lock(mutex_);
      if (done_) return;
    }
    Finish();
  }
  void SetException(std::string error) {
    {
      std::lock_guard lock(mutex_);
      if (done_) return;
      error_ = std::move(error);
    }
    Finish();
  }

  void OnCompleted(std::function<void()> done) override {
    {
      std::lock_guard lock(mutex_);
      if (!done_) {
        waiting_.push_back(std::move(done));
        return;
      }
    }
    PostToMainThread(std::move(done));
  }
  bool IsCompleted() const override {
    std::lock_guard lock(mutex_);
    return done_;
  }
  bool IsFaulted() const override {
    std::lock_guard lock(mutex_);
    return error_.has_value();
  }
  std::string ErrorText() const override {
    std::lock_guard lock(mutex_);
    return error_.value_or("");
  }
  void WriteResult(ValueOut& out) const override {
    if constexpr (std::is_void_v<T>) {
      out.SetUndefined();
    } else {
      std::lock_guard lock(mutex_);
      if (result_) Convert<T>::Write(out, *result_);
      else out.SetUndefined();
    }
  }

 private:
  struct Nothing {};
  void Finish() {
    std::vector<std::function<void()>> waiting;
    {
      std::lock_guard lock(mutex_);
      done_ = true;
      waiting.swap(waiting_);
    }
    for (auto& w : waiting) PostToMainThread(std::move(w));
  }

  mutable std::mutex mutex_;
  bool done_ = false;
  std::optional<std::conditional_t<std::is_void_v<T>, Nothing, T>> result_;
  std::optional<std::string> error_;
  std::vector<std::function<void()>> waiting_;
};

}  // namespace JS
