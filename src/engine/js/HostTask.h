#pragma once
// Host tasks that scripts can await: a task handed to a script is a thenable host object that
// resolves with the task's result, or rejects with its error, on the main thread. Engine tasks
// (Engine::Task<T>) cross as host tasks by themselves (EngineTypes.h).
#include <functional>
#include <memory>
#include <string>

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

}  // namespace JS
