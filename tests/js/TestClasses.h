/*
 * Gives different kinds of host ownership a type each: Vec is plain data, Counter can be shared
 * through shared_ptr, Node belongs to a static list, and Hub is one static object holding
 * callbacks and task sources that tests drive from C++. The traits at the end tie a Node handle to
 * a token inside the node.
 */
#pragma once
// Small host classes for the script layer's tests, with their bindings (TestClasses.cpp).
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/js/Binding.h"
#include "engine/task/TaskCompletionSource.h"

namespace Tests {

enum class Mode { Off = 0, On = 1, Auto = 7 };

struct Vec {
  float x = 0;
  float y = 0;
};

class Counter : public std::enable_shared_from_this<Counter> {
 public:
  Counter() = default;
  explicit Counter(int start) : value(start) {}
  virtual ~Counter() = default;

  int value = 0;
  std::string label = "counter";
  JS::Callback<void()> onChange;

  int Add(int a, int b) { return value += a + b; }
  std::string Describe() const { return "Counter(" + std::to_string(value) + ")"; }
  void Fail() { throw std::runtime_error("counter broke"); }
  Vec Shift(Vec v) const { return {v.x + static_cast<float>(value), v.y}; }
  // Exchanges the two values through the reference: with value 5 and other 9, value becomes 9 and
  // other 5.
  void Swap(JS::ByRef<int>& other) {
    int old = value;
    value = other.value;
    other.value = old;
  }
  static int Created;
};

class LoudCounter : public Counter {
 public:
  std::string Shout() const { return "LOUD " + std::to_string(value); }
};

// An object the host destroys while scripts may still hold it.
class Node {
 public:
  explicit Node(std::string n) : name(std::move(n)) {}
  std::string name;
  // Weak pointers to this expire when the node is destroyed, provided nobody else keeps a strong
  // copy.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
  static std::vector<std::unique_ptr<Node>>& All();
};

// A singleton reached through static members.
class Hub {
 public:
  static Hub& Ins();
  std::vector<JS::Callback<void(int)>> handlers;
  std::optional<Engine::TaskCompletionSource<int>> pending;
  std::optional<Engine::TaskCompletionSource<>> pendingVoid;
  std::shared_ptr<JS::TaskSource<std::string>> byHand;
  JS::Callback<int(int)> doubler{[](int v) { return v * 2; }};
  std::vector<std::weak_ptr<Counter>> tracked;
  // Leaves doubler in place; unfinished engine tasks are canceled when their sources go.
  void Reset() {
    handlers.clear();
    pending.reset();
    pendingVoid.reset();
    byHand.reset();
    tracked.clear();
  }
};

}  // namespace Tests

JS_VALUE_TYPE(Tests::Vec);

template <>
struct JS::HostTraits<Tests::Node> {
  // A null node becomes an empty handle; otherwise the handle gets a weak reference and does not
  // keep the node alive.
  static HostHandle Wrap(Tests::Node* node) {
    return node ? HostHandle::Guarded(node, std::weak_ptr<const void>(node->alive)) : HostHandle();
  }
};
