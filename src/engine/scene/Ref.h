#pragma once
// A reference to an engine object that knows when it is stale: after the object is destroyed
// the Ref reads as none (get() == nullptr, == nullptr is true), never as freed memory.
// Dereferencing a Ref that reads as none throws MissingReferenceError.
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/scene/Object.h"

namespace Engine {

// Use of a destroyed (or never set) object through a Ref.
class MissingReferenceError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->handle() : ObjectHandle{}) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  // The object while it lives, otherwise nullptr.
  T* get() const { return static_cast<T*>(handle_.get()); }
  bool alive() const { return handle_.alive(); }
  explicit operator bool() const { return alive(); }
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* p = get();
    if (!p)
      throw MissingReferenceError(handle_.generation == 0
                                      ? "the reference was never set"
                                      : "the object has been destroyed but is still being accessed");
    return *p;
  }
  ObjectHandle handle() const { return handle_; }
  void reset() { handle_ = {}; }

  // Identity: two Refs are equal when they were made from the same object (so a Ref is a
  // stable dictionary key even after its object is gone). Compare with nullptr for liveness.
  friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a.alive(); }
  friend bool operator==(const Ref& a, const T* p) { return a.get() == p; }

 private:
  ObjectHandle handle_;
};

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
  std::size_t operator()(const Engine::Ref<T>& r) const noexcept {
    auto h = r.handle();
    return std::hash<std::uint64_t>()((std::uint64_t(h.slot) << 32) | h.generation);
  }
};
