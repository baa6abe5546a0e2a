/*
 * Binds the test classes to script names: each wrap struct builds a member table, and the
 * registrars at the end pair that builder function with a dotted name. Scripts then reach C++
 * state through these tables, either on instances or on two function-local statics, the node list
 * and the hub. Those statics outlive a single script environment, so what one test leaves in them
 * is still there for the next unless it is cleared.
 */
#include "TestClasses.h"

#include <algorithm>

namespace Tests {

// The constructors leave this alone, so it holds whatever was last assigned and is not a tally of
// objects.
int Counter::Created = 0;

// The list owns the nodes. Callers get the one vector by reference, so erasing an entry destroys
// its node.
std::vector<std::unique_ptr<Node>>& Node::All() {
  static std::vector<std::unique_ptr<Node>> all;
  return all;
}

// Built on the first call and never rebuilt, so state from earlier calls stays until Reset.
Hub& Hub::Ins() {
  static Hub hub;
  return hub;
}

namespace {

// Each Pick overload answers with its own prefix, so the result tells which one ran: 2 and 3
// through the two-argument form give "two 5". Same compares addresses, which shows whether a
// script object leads back to the very same C++ object. Text exposes the Describe method as a
// property, and Created and Instances read the same static.
struct Tests_Counter_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<Counter>()
        .Constructor(JS::New<Counter>(), JS::New<Counter, int>())
        .Method("Add", &Counter::Add)
        .Method("Describe", &Counter::Describe)
        .Method("Fail", &Counter::Fail)
        .Method("Shift", &Counter::Shift)
        .Method("Swap", &Counter::Swap)
        .Method("Pick", [](Counter&, int i) { return "int " + std::to_string(i); },
                [](Counter&, std::string s) { return "string " + s; },
                [](Counter&, Vec v) { return "vec " + std::to_string(static_cast<int>(v.x)); },
                [](Counter&, int a, int b) { return "two " + std::to_string(a + b); })
        .Method("Wide", [](Counter&, std::int64_t v) { return v * 2; },
                [](Counter&, std::string s) { return static_cast<std::int64_t>(s.size()); })
        .Method("Same", [](Counter& self, Counter* other) { return &self == other; })
        .Function("Created", [] { return Counter::Created; })
        .Property("value", &Counter::value)
        .Property("label", &Counter::label)
        .Property("onChange", &Counter::onChange)
        .Property("Text", &Counter::Describe)
        .StaticProperty("Instances", &Counter::Created)
        .Build();
  }
};

// Lists just what the subclass adds; its base class is named in the registrar kLoud.
struct Tests_LoudCounter_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<LoudCounter>()
        .Constructor(JS::New<LoudCounter>())
        .Method("Shout", &LoudCounter::Shout)
        .Build();
  }
};

// Vec declares no constructor taking two floats, so a lambda builds it.
struct Tests_Vec_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<Vec>()
        .CopyByValue()
        .Constructor([](float x, float y) { return Vec{x, y}; })
        .Property("x", &Vec::x)
        .Property("y", &Vec::y)
        .Build();
  }
};

// No constructor is bound, so scripts obtain nodes through Make and First, and ownership stays
// with the host.
struct Tests_Node_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<Node>()
        .Property("name", &Node::name)
        .Function("Make",
                  [](std::string name) {
                    Node::All().push_back(std::make_unique<Node>(std::move(name)));
                    // The raw pointer survives growth of the vector, because only the unique_ptr
                    // moves and not the node. It dangles once the entry is erased.
                    return Node::All().back().get();
                  })
        .Function("First", []() -> Node* { return Node::All().empty() ? nullptr : Node::All().front().get(); })
        .Build();
  }
};

// Every argument kind and conversion, as static functions that echo what they received.
struct Tests_Kinds_Wrap {
  // Holds no state; it gives the builder a type to hang the static functions on.
  struct Kinds {};
  static JS::MemberTable GetRegisterInfo() {
    // Overloads name themselves in their result: Where(3, 4) through the two-int form gives "ints
    // 12". Both CheckedText forms take a trailing int, so the first argument alone tells them
    // apart.
    return JS::ClassBuilder<Kinds>()
        .Function("Int", [](int v) { return v; })
        .Function("Short", [](std::int16_t v) { return v; })
        .Function("UInt", [](std::uint32_t v) { return v; })
        .Function("Float", [](float v) { return v; })
        .Function("Double", [](double v) { return v; })
        .Function("Long", [](std::int64_t v) { return v; })
        .Function("ULong", [](std::uint64_t v) { return v; })
        .Function("Bool", [](bool v) { return v; })
        .Function("Str", [](std::string v) { return v; })
        .Function("MaybeStr", [](std::optional<std::string> v) { return v; })
        .Function("Mode", [](Mode m) { return m; })
        .Function("Bytes", [](JS::ArrayBuffer b) { return static_cast<int>(b.bytes.size()); })
        .Function("MakeBytes", [](int n) {
          JS::ArrayBuffer b;
          // The cast wraps after 255, so n = 258 ends in 0, 1. Zero or a negative n gives an empty
          // buffer.
          for (int i = 0; i < n; ++i) b.bytes.push_back(static_cast<std::uint8_t>(i));
          return b;
        })
        .Function("Map", [](std::map<std::string, std::string> m) {
          std::string out;
          // std::map iterates in key order, so the text does not depend on insertion order: b =
          // "2" then a = "1" gives "a=1;b=2;".
          for (auto& [k, v] : m) out += k + "=" + v + ";";
          return out;
        })
        .Function("MakeMap", [] { return std::map<std::string, int>{{"a", 1}, {"b", 2}}; })
        .Function("Nothing", [] {})
        .Function("NullCounter", []() -> Counter* { return nullptr; })
        .Function("Kind", [](JS::Value v) { return static_cast<int>(v.Kind()); })
        .Function("LoudAsBase", []() -> std::shared_ptr<Counter> { return std::make_shared<LoudCounter>(); })
        .Function("Where", [](Vec v) { return "vec " + std::to_string(static_cast<int>(v.y)); },
                  [](int a, int b) { return "ints " + std::to_string(a * b); })
        .Function("Checked",
                  [](int v) { return "int " + std::to_string(v); },
                  [](bool v) { return std::string(v ? "bool true" : "bool false"); })
        .Function("CheckedText", [](std::string s, int) { return "text " + s; },
                  [](Vec, int) { return std::string("vec"); })
        .Build();
  }
};

struct Tests_Hub_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<Hub>()
        .Function("Ins", [] { return &Hub::Ins(); })
        .Method("Add", [](Hub& h, JS::Callback<void(int)> cb) { h.handlers.push_back(std::move(cb)); })
        .Method("Remove",
                [](Hub& h, JS::Callback<void(int)> cb) {
                  // Removes every handler equal to cb, so one added twice is gone after a single
                  // Remove.
                  std::erase(h.handlers, cb);
                })
        .Method("Raise", [](Hub& h, int v) {
          // Iterates over a copy, since a handler may call Add or Remove and invalidate iterators
          // into the live vector. A handler removed during the round still runs in it, and one
          // added waits for the next Raise.
          auto copy = h.handlers;
          for (auto& cb : copy) cb(v);
        })
        .Property("Count", [](Hub& h) { return static_cast<int>(h.handlers.size()); })
        .Method("First", [](Hub& h) { return h.handlers.empty() ? JS::Callback<void(int)>() : h.handlers.front(); })
        .Method("Doubler", [](Hub& h) { return h.doubler; })
        .Method("IsDoubler", [](Hub& h, JS::Callback<int(int)> cb) { return cb == h.doubler; })
        .Method("Track", [](Hub& h, std::shared_ptr<Counter> c) { h.tracked.push_back(c); })
        .Method("Wait", [](Hub& h) {
          // Destroys any source left from an earlier Wait before making the new one; if that one
          // was unfinished, its task is canceled.
          h.pending.emplace();
          return h.pending->task();
        })
        .Method("WaitByHand", [](Hub& h) {
          // The hub and the caller share this source, so a test can complete the same object the
          // script awaits.
          h.byHand = std::make_shared<JS::TaskSource<std::string>>();
          return h.byHand;
        })
        .Method("WaitVoid", [](Hub& h) {
          h.pendingVoid.emplace();
          return h.pendingVoid->task();
        })

        .Build();
  }
};

// Within this file these are constructed top to bottom, so Counter is registered before
// LoudCounter, which names it as its base.
const JS::Registrar<Counter> kCounter("Tests.Counter", &Tests_Counter_Wrap::GetRegisterInfo);
const JS::Registrar<LoudCounter, Counter> kLoud("Tests.LoudCounter", &Tests_LoudCounter_Wrap::GetRegisterInfo);
const JS::Registrar<Vec> kVec("Tests.Vec", &Tests_Vec_Wrap::GetRegisterInfo);
const JS::Registrar<Node> kNode("Tests.Node", &Tests_Node_Wrap::GetRegisterInfo);
const JS::Registrar<Tests_Kinds_Wrap::Kinds> kKinds("Tests.Kinds", &Tests_Kinds_Wrap::GetRegisterInfo);
const JS::Registrar<Hub> kHub("Tests.Hub", &Tests_Hub_Wrap::GetRegisterInfo);

}  // namespace
}  // namespace Tests
