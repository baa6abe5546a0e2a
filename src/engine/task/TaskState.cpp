#include "engine/task/TaskState.h"

#include "engine/task/ErrorReport.h"
#include "engine/task/TaskCanceledError.h"

namespace Engine::detail {

TaskStateBase::~TaskStateBase() {
  if (status_ == TaskStatus::Faulted && !observed_) ReportUnhandled(error_);
}

TaskStatus TaskStateBase::Status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

void TaskStateBase::AddContinuation(Continuation fn) {
  {
    std::lock_guard lock(mutex_);
    if (status_ == TaskStatus::Pending) {
      continuations_.push_back(std::move(fn));
      return;
    }
    if (status_ == TaskStatus::Canceled) return;
  }
  fn();
}

std::exception_ptr TaskStateBase::TakeError() {
  std::lock_guard lock(mutex_);
  observed_ = true;
  return error_;
}

void TaskStateBase::MarkObserved() {
  std::lock_guard lock(mutex_);
  observed_ = true;
}

bool TaskStateBase::Fail(std::exception_ptr error) {
  return Finish(TaskStatus::Faulted, std::move(error), [] {});
}

bool TaskStateBase::Cancel() {
  // Every completion source cancels when it goes away; most are long done by then.
  if (IsDone()) return false;
  return Finish(TaskStatus::Canceled, std::make_exception_ptr(TaskCanceledError()), [] {});
}

bool TaskStateBase::Finish(TaskStatus status, std::exception_ptr error,
                           const std::function<void()>& store) {
  std::vector<Continuation> waiting;
  {
    std::lock_guard lock(mutex_);
    if (status_ != TaskStatus::Pending) return false;
    store();
    status_ = status;
    error_ = std::move(error);
    waiting.swap(continuations_);
  }
  // Outside the lock: a waiter may read this state or finish others; dropping one may destroy
  // a suspended coroutine, which cancels further tasks.
  if (status == TaskStatus::Canceled) {
    waiting.clear();
    return true;
  }
  for (auto& fn : waiting) fn();
  return true;
}

}  // namespace Engine::detail
