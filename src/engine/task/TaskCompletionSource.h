#pragma once
// The producer side of a Task for code that is not a coroutine (timers, frame waits, pool
// jobs). Copies share one task. When the last copy goes away unfinished, the task ends
// canceled (see TaskState.h), so nothing waits for it forever.
#include <exception>
#include <memory>

#include "engine/task/Task.h"

namespace Engine {

template <class T = void>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : owner_(std::make_shared<Owner>()) {}

  Task<T> task() const { return Task<T>(owner_->state); }

  template <class... V>
  bool TrySetResult(V&&... value) {
    return owner_->state->Succeed(std::forward<V>(value)...);
  }
  bool TrySetException(std::exception_ptr error) { return owner_->state->Fail(std::move(error)); }
  bool TrySetCanceled() { return owner_->state->Cancel(); }
  bool IsDone() const { return owner_->state->IsDone(); }

 private:
  struct Owner {
    std::shared_ptr<detail::TaskState<T>> state = std::make_shared<detail::TaskState<T>>();
    ~Owner() { state->Cancel(); }
  };
  std::shared_ptr<Owner> owner_;
};

}  // namespace Engine
