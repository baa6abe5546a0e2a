#pragma once
// A handle to a catalogue operation (a load, a scene load, an instantiation, a lookup).
//
// Operations finish in the catalogue's per-frame update (FramePhase::Catalog), never inside
// the call that starts them; WaitForCompletion() finishes one at once. Completion callbacks
// always run on the main thread from a later catalogue update, never inside the call that
// attaches them, even when the operation has already finished.
//
// Handles are values: copies name the same operation. An operation holds what it loaded
// until it is released (Catalog::Release); after that every copy reads as invalid. A release
// of the last load of an asset unloads it.
//
// AsyncOperationHandle<> is untyped: Result() is the loaded object, if the result is one.
// AsyncOperationHandle<T> (T = Material*, std::vector<Object*>, SceneInstance, ...) gives the
// result as T; Convert<T>() makes a typed view of an untyped handle.
#include <any>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/catalog/AsyncOperationStatus.h"
#include "engine/catalog/Operation.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/task/TaskCompletionSource.h"

namespace Engine {

namespace detail {
template <class T>
struct IsObjectPointer : std::false_type {};
template <class U>
struct IsObjectPointer<U*> : std::is_base_of<Object, U> {};

template <class T>
struct IsObjectVector : std::false_type {};
template <class U>
struct IsObjectVector<std::vector<U*>> : std::is_base_of<Object, U> {};

// Object results are held as Ref<Object> (lists as std::vector<Ref<Object>>), so a result
// destroyed meanwhile reads as null.
template <class T>
T ResultAs(const std::any& result) {
  if constexpr (IsObjectPointer<T>::value) {
    auto* ref = std::any_cast<Ref<Object>>(&result);
    return ref ? dynamic_cast<T>(ref->get()) : nullptr;
  } else if constexpr (IsObjectVector<T>::value) {
    T list;
    if (auto* refs = std::any_cast<std::vector<Ref<Object>>>(&result))
      for (auto& r : *refs) list.push_back(dynamic_cast<typename T::value_type>(r.get()));
    return list;
  } else {
    auto* value = std::any_cast<T>(&result);
    return value ? *value : T{};
  }
}

void FinishOperation(Operation& op);
void QueueCallbacks(const std::shared_ptr<Operation>& op);
}  // namespace detail

template <class T = void>
class AsyncOperationHandle;

template <>
class AsyncOperationHandle<void> {
 public:
  AsyncOperationHandle() = default;
  explicit AsyncOperationHandle(std::shared_ptr<detail::Operation> op) : op_(std::move(op)) {}

  // False for an empty handle and once the operation is released.
  bool IsValid() const { return op_ && op_->valid; }
  bool IsDone() const { return IsValid() && op_->done; }
  AsyncOperationStatus Status() const { return IsValid() ? op_->status : AsyncOperationStatus::None; }
  // The failure (null unless failed) and its message.
  std::exception_ptr OperationException() const { return IsValid() ? op_->exception : nullptr; }
  std::string error() const { return IsValid() ? op_->error : std::string(); }
  // The loaded object (null while running, when failed, or when the result is no object).
  Object* Result() const { return IsValid() ? detail::ResultAs<Object*>(op_->result) : nullptr; }
  template <class U>
  U ResultAs() const {
    return IsValid() ? detail::ResultAs<U>(op_->result) : U{};
  }

  // Finishes the operation now when it still runs (a load held by the test probes stays
  // running, and the call returns without a result). The completion callbacks still wait
  // for the next catalogue update. An invalid handle gives null.
  Object* WaitForCompletion() const {
    Wait();
    return Result();
  }

  void Completed(std::function<void(AsyncOperationHandle<>)> callback) const {
    AddCallback([self = *this, callback = std::move(callback)] { callback(self); });
  }
  // A task that finishes with the result when the completion callbacks run, or fails with
  // OperationException(). A handle released before it finishes cancels the task.
  Task<Object*> AsTask() const { return MakeTask<Object*>(); }
  // For routines: co_await handle.WaitUntilDone();
  WaitUntil WaitUntilDone() const {
    return WaitUntil{[self = *this] { return !self.IsValid() || self.IsDone(); }};
  }

  template <class U>
  AsyncOperationHandle<U> Convert() const;

  // Hands the handle over: the catalogue releases the operation at the update after it has
  // finished, once its completion callbacks ran.
  void ReleaseWhenDone() const {
    if (!IsValid()) return;
    op_->autoRelease = true;
    detail::QueueCallbacks(op_);
  }

  // Adds a reference: one more Catalog::Release is needed to release the operation.
  void Acquire() const {
    if (IsValid()) ++op_->references;
  }

  const std::shared_ptr<detail::Operation>& operation() const { return op_; }
  friend bool operator==(const AsyncOperationHandle& a, const AsyncOperationHandle& b) {
    return a.op_ == b.op_;
  }

 protected:
  void Wait() const {
    if (IsValid() && !op_->done) detail::FinishOperation(*op_);
  }
  void AddCallback(std::function<void()> callback) const {
    if (!IsValid()) return;
    op_->callbacks.push_back(std::move(callback));
    detail::QueueCallbacks(op_);
  }
  template <class U>
  Task<U> MakeTask() const {
    TaskCompletionSource<U> source;
    if (!IsValid()) {
      source.TrySetException(std::make_exception_ptr(std::logic_error("the operation handle is not valid")));
      return source.task();
    }
    AddCallback([source, op = op_]() mutable {
      if (op->status == AsyncOperationStatus::Failed)
        source.TrySetException(op->exception);
      else
        source.TrySetResult(detail::ResultAs<U>(op->result));
    });
    return source.task();
  }

  std::shared_ptr<detail::Operation> op_;
};

template <class T>
class AsyncOperationHandle : public AsyncOperationHandle<void> {
 public:
  AsyncOperationHandle() = default;
  explicit AsyncOperationHandle(std::shared_ptr<detail::Operation> op) : AsyncOperationHandle<void>(std::move(op)) {}

  T Result() const { return ResultAs<T>(); }
  T WaitForCompletion() const {
    Wait();
    return Result();
  }
  void Completed(std::function<void(AsyncOperationHandle<T>)> callback) const {
    AddCallback([self = *this, callback = std::move(callback)] { callback(self); });
  }
  Task<T> AsTask() const { return MakeTask<T>(); }
};

template <class U>
AsyncOperationHandle<U> AsyncOperationHandle<void>::Convert() const {
  return AsyncOperationHandle<U>(op_);
}

}  // namespace Engine
