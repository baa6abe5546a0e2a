#pragma once
// A host object as the binding layer holds it: its class, how to reach it and whether it is
// still alive. One script object holds one handle.
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/js/TypeInfo.h"

namespace JS {

class HostHandle {
 public:
  HostHandle() = default;

  // An object that outlives every environment (a static singleton): no liveness check.
  template <class T>
  static HostHandle Unowned(T* object) {
    return Make(object, nullptr, {});
  }
  // An object the scripts share ownership of: it lives while a script object holds it.
  template <class T>
  static HostHandle Shared(std::shared_ptr<T> object) {
    T* raw = object.get();
    return Make(raw, std::shared_ptr<void>(std::move(object), MostDerived(raw)), {});
  }
  // An object the host may destroy at any time; `resolve` gives the live object or nullptr.
  template <class T>
  static HostHandle Watched(T* object, std::function<T*()> resolve) {
    std::function<void*()> probe;
    if (resolve) {
      const TypeInfo* type = DynamicType(object);
      probe = [resolve = std::move(resolve), type]() -> void* {
        T* p = resolve();
        return p ? AdjustTo(p, type) : nullptr;
      };
    }
    return Make(object, nullptr, std::move(probe));
  }
  // The object lives while `alive` has not expired.
  template <class T>
  static HostHandle Guarded(T* object, std::weak_ptr<const void> alive) {
    return Watched<T>(object, [object, alive = std::move(alive)]() -> T* {
      return alive.expired() ? nullptr : object;
    });
  }

  explicit operator bool() const { return type_ != nullptr; }
  const TypeInfo* Type() const { return type_; }
  // The object as a pointer of its own class, or nullptr when it no longer lives.
  void* Get() const { return probe_ ? probe_() : ptr_; }
  // The object as a `target` pointer, or nullptr when dead or not of that class.
  void* As(const TypeInfo* target) const {
    void* p = Get();
    if (!p || !type_) return nullptr;
    return type_ == target ? p : type_->CastTo(p, target);
  }
  template <class T>
  T* As() const {
    return static_cast<T*>(As(TypeOf<T>()));
  }
  // The shared owner when the scripts share ownership (aliasing the object), else empty.
  const std::shared_ptr<void>& Owner() const { return owner_; }
  // Identity key: the address of the whole object (the same object gives the same key).
  const void* Key() const { return key_; }

 private:
  template <class T>
  static const TypeInfo* DynamicType(T* object) {
    if constexpr (std::is_polymorphic_v<T>) {
      if (object) {
        const TypeInfo* found = FindType(std::type_index(typeid(*object)));
        if (found && found->IsA(TypeOf<T>())) return found;
      }
    }
    return TypeOf<T>();
  }
  template <class T>
  static void* MostDerived(T* object) {
    if constexpr (std::is_polymorphic_v<T>) {
      return object ? dynamic_cast<void*>(object) : nullptr;
    } else {
      return const_cast<std::remove_const_t<T>*>(object);
    }
  }
  // A pointer of the object's own class: only registered dynamic classes are adjusted, and
  // those are found through dynamic_cast to the complete object.
  template <class T>
  static void* AdjustTo(T* object, const TypeInfo* type) {
    return type == TypeOf<T>() ? static_cast<void*>(const_cast<std::remove_const_t<T>*>(object))
                               : MostDerived(object);
  }
  template <class T>
  static HostHandle Make(T* object, std::shared_ptr<void> owner, std::function<void*()> probe) {
    HostHandle h;
    if (!object) return h;
    h.type_ = DynamicType(object);
    h.ptr_ = AdjustTo(object, h.type_);
    h.key_ = MostDerived(object);
    h.owner_ = std::move(owner);
    h.probe_ = std::move(probe);
    return h;
  }

  const TypeInfo* type_ = nullptr;
  void* ptr_ = nullptr;
  const void* key_ = nullptr;
  std::shared_ptr<void> owner_;
  std::function<void*()> probe_;
};

}  // namespace JS
