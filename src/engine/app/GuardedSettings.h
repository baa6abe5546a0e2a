#pragma once
// A settings record behind its own lock: the app classes keep their state in one of these so
// that pool threads may read what the main thread (or a test) sets.
#include <mutex>
#include <utility>

namespace Engine::detail {

template <class State>
class GuardedSettings {
 public:
  template <class T>
  T Get(T State::*field) const {
    std::lock_guard lock(mutex_);
    return state_.*field;
  }
  template <class T, class V>
  void Set(T State::*field, V&& value) {
    std::lock_guard lock(mutex_);
    state_.*field = std::forward<V>(value);
  }
  // Runs fn(State&) under the lock and returns its result.
  template <class Fn>
  auto With(Fn&& fn) {
    std::lock_guard lock(mutex_);
    return fn(state_);
  }
  void Reset() {
    State fresh;
    std::lock_guard lock(mutex_);
    state_ = std::move(fresh);
  }

 private:
  mutable std::mutex mutex_;
  State state_;
};

}  // namespace Engine::detail
