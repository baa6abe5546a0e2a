#pragma once
// How the engine's own types cross: engine objects are watched through their generation-checked
// handle (a destroyed object reads as gone, never as freed memory), Ref<T> crosses as its
// object, engine tasks are thenables, and the maths records are value types.
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/RectOffset.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "engine/tween/PathOptions.h"

namespace JS {

template <class T>
struct HostTraits<T, std::enable_if_t<std::is_base_of_v<Engine::Object, T>>> {
  static HostHandle Wrap(T* object) {
    if (!object) return {};
    const Engine::ObjectHandle handle = static_cast<const Engine::Object*>(object)->handle();
    return HostHandle::Watched<T>(object, [object, handle]() -> T* { return handle.alive() ? object : nullptr; });
  }
};

template <class T>
struct Convert<Engine::Ref<T>> {
  static bool TryRead(const Value& v, Engine::Ref<T>& out) {
    T* raw = nullptr;
    if (!Convert<T*>::TryRead(v, raw)) return false;
    out = Engine::Ref<T>(raw);
    return true;
  }
  static Engine::Ref<T> Read(const Value& v) { return Engine::Ref<T>(Convert<T*>::Read(v)); }
  static void Write(ValueOut& out, const Engine::Ref<T>& v) { Convert<T*>::Write(out, v.get()); }
};

namespace detail {

// An engine task seen by scripts.
template <class T>
class EngineTask final : public HostTask {
 public:
  explicit EngineTask(Engine::Task<T> task) : task_(std::move(task)) {}
  const Engine::Task<T>& Get() const { return task_; }

  // A canceled engine task drops its waiters without calling them; the script waiting on it
  // hears of it all the same, when the dropped waiter goes.
  void OnCompleted(std::function<void()> done) override {
    struct Once {
      std::function<void()> done;
      ~Once() {
        if (done) PostToMainThread(std::move(done));
      }
    };
    auto once = std::make_shared<Once>();
    once->done = std::move(done);
    task_.OnCompleted([once](const Engine::Task<T>&) { std::exchange(once->done, nullptr)(); });
  }
  bool IsCompleted() const override { return task_.IsCompleted(); }
  bool IsFaulted() const override { return task_.IsFaulted() || task_.IsCanceled(); }
  std::string ErrorText() const override {
    if (task_.IsCanceled()) return Engine::TaskCanceledError().what();
    try {
      if (auto error = task_.Exception()) std::rethrow_exception(error);
    } catch (const std::exception& e) {
      return e.what();
    } catch (...) {
      return "unknown host exception";
    }
    return {};
  }
  void WriteResult(ValueOut& out) const override {
    if constexpr (std::is_void_v<T>) {
      out.SetUndefined();
    } else {
      Convert<std::decay_t<T>>::Write(out, task_.Result());
    }
  }

 private:
  Engine::Task<T> task_;
};

}  // namespace detail

// Engine tasks as results are thenables; a task object handed back gives the same task.
template <class T>
struct Convert<Engine::Task<T>> {
  static bool TryRead(const Value& v, Engine::Task<T>& out) {
    if (v.IsNullOrUndefined()) {
      out = Engine::Task<T>();
      return true;
    }
    const HostHandle* h = v.Handle();
    auto* held = h ? dynamic_cast<detail::EngineTask<T>*>(static_cast<HostTask*>(h->As<HostTask>())) : nullptr;
    if (!held) return false;
    out = held->Get();
    return true;
  }
  static Engine::Task<T> Read(const Value& v) {
    Engine::Task<T> out;
    TryRead(v, out);
    return out;
  }
  static void Write(ValueOut& out, const Engine::Task<T>& task) {
    if (!task.valid()) out.SetNull();
    else out.SetTask(std::make_shared<detail::EngineTask<T>>(task));
  }
};

}  // namespace JS

JS_VALUE_TYPE(Engine::Vector2);
JS_VALUE_TYPE(Engine::Vector3);
JS_VALUE_TYPE(Engine::Vector4);
JS_VALUE_TYPE(Engine::Quaternion);
JS_VALUE_TYPE(Engine::Color);
JS_VALUE_TYPE(Engine::Color32);
JS_VALUE_TYPE(Engine::Rect);
JS_VALUE_TYPE(Engine::RectOffset);
JS_VALUE_TYPE(Engine::Ray);
JS_VALUE_TYPE(Engine::Bounds);
JS_VALUE_TYPE(Engine::Matrix4x4);
JS_VALUE_TYPE(Engine::PathOptions);
