#pragma once
// The host's per-frame handler: a callback taking the frame time in seconds. Handlers compare
// by identity (the object and member they stand for, or the script function they wrap), so a
// handler built again for the same target removes the one subscribed earlier.
#include <functional>
#include <memory>
#include <utility>

class OnUpdateHandler {
 public:
  using Fn = std::function<void(float)>;

  // Who a handler stands for. Two handlers with the same identity are equal.
  struct Identity {
    const void* target = nullptr;
    const void* member = nullptr;
    friend bool operator==(const Identity&, const Identity&) = default;
  };

  OnUpdateHandler() = default;
  // A handler that is equal only to its own copies.
  OnUpdateHandler(Fn fn) : fn_(std::make_shared<const Fn>(std::move(fn))) {
    identity_ = {fn_.get(), nullptr};
  }
  OnUpdateHandler(Fn fn, Identity identity)
      : fn_(std::make_shared<const Fn>(std::move(fn))), identity_(identity) {}

  // A handler for `(object->*Method)(dt)`, equal to every other one built for the same pair.
  template <auto Method, class T>
  static OnUpdateHandler Bind(T* object) {
    return OnUpdateHandler([object](float dt) { (object->*Method)(dt); },
                           Identity{object, &kMemberTag<Method>});
  }

  // As Bind, but the call does nothing once `alive` has expired, so a handler that outlives
  // its object (kept by a hub pass already under way) never touches freed memory.
  template <auto Method, class T>
  static OnUpdateHandler BindGuarded(T* object, std::weak_ptr<const void> alive) {
    return OnUpdateHandler(
        [object, alive = std::move(alive)](float dt) {
          if (alive.expired()) return;
          (object->*Method)(dt);
        },
        Identity{object, &kMemberTag<Method>});
  }

  void operator()(float dt) const { (*fn_)(dt); }
  explicit operator bool() const { return fn_ && *fn_; }
  const Identity& identity() const { return identity_; }

  friend bool operator==(const OnUpdateHandler& a, const OnUpdateHandler& b) {
    return a.identity_ == b.identity_;
  }

 private:
  template <auto Method>
  static inline const char kMemberTag = 0;

  // Shared so that a hub pass that holds a copy of the list keeps every callback alive.
  std::shared_ptr<const Fn> fn_;
  Identity identity_;
};
