/*
 * Passes functions between scripts and the host in both directions and checks that identity,
 * errors and lifetime survive the trip. Scripts hand functions to the Hub, which stores them as
 * callbacks that compare equal when they wrap the same function. The environment counts the
 * functions it holds for the host, and a callback shape has to be declared before a script
 * function can be converted to it.
 */
#include <thread>

#include "JsTestSupport.h"

namespace {

class Callbacks : public JsTest {
 protected:
  void SetUp() override {
    JsTest::SetUp();
    // Shapes come before the setup script and the tests, since converting to an undeclared shape
    // throws.
    env->DeclareShape<void(int)>();
    env->DeclareShape<int(int)>();
    env->Eval("var hub = host.Tests.Hub.Ins(); var seen = [];"
              "var f = (v) => seen.push('f' + v); var g = (v) => seen.push('g' + v);",
              "setup");
  }
};

TEST_F(Callbacks, TheSameFunctionGivesEqualCallbacks) {
  EXPECT_EQ(Text("(hub.Add(f), hub.Add(g), hub.Add(f), hub.Count)"), "3");
  auto& handlers = Tests::Hub::Ins().handlers;
  EXPECT_TRUE(handlers[0] == handlers[2]);
  EXPECT_FALSE(handlers[0] == handlers[1]);
  EXPECT_EQ(handlers[0].Identity(), handlers[2].Identity());
  // Remove takes out both entries for f, not just the first, so of f, g, f only g is left.
  EXPECT_EQ(Text("(hub.Remove(f), hub.Count)"), "1");
  EXPECT_EQ(Text("(hub.Raise(5), seen.join())"), "g5");
  // a fresh but identical-looking function is another callback
  EXPECT_EQ(Text("(hub.Remove((v) => seen.push('g' + v)), hub.Count)"), "1");
}

TEST_F(Callbacks, CallbacksHandedBackStayTheSame) {
  EXPECT_EQ(Text("(hub.Add(f), hub.First() === f)"), "true");
  EXPECT_EQ(Text("hub.Doubler()(21)"), "42");
  EXPECT_EQ(Text("typeof hub.Doubler()"), "function");
  EXPECT_EQ(Text("hub.Doubler() === hub.Doubler()"), "true");
  EXPECT_EQ(Text("hub.IsDoubler(hub.Doubler())"), "true");
  EXPECT_EQ(Text("hub.IsDoubler((v) => v * 2)"), "false");
  EXPECT_EQ(Text("hub.IsDoubler(null)"), "false");
  // a property of callback type round-trips the function
  EXPECT_EQ(Text("(function () { const c = new host.Tests.Counter(); c.onChange = f; return c.onChange === f; })()"),
            "true");
}

TEST_F(Callbacks, HostCallsScriptFunctionsOfItsShape) {
  auto twice = env->Eval<JS::Callback<int(int)>>("(x) => x * 2", "shape");
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice(21), 42);
  auto none = env->Eval<JS::Callback<int(int)>>("undefined", "shape");
  EXPECT_FALSE(none);
  // An empty callback can be tested like a null pointer, but calling it throws.
  EXPECT_THROW(none(1), JS::NullReferenceException);

  auto boom = env->Eval<JS::Callback<void()>>("(function boom() { throw new TypeError('bad input'); })", "my/chunk.js");
  try {
    boom();
    FAIL() << "no exception";
  } catch (const JS::ScriptException& e) {
    EXPECT_EQ(e.Message(), "TypeError: bad input");
    EXPECT_NE(e.Stack().find("at boom (my/chunk.js:1"), std::string::npos) << e.Stack();
  }
}

TEST_F(Callbacks, UndeclaredShapesAreRefused) {
  EXPECT_TRUE(env->IsShapeDeclared(typeid(void())));
  EXPECT_FALSE(env->IsShapeDeclared(typeid(void(std::string))));
  try {
    env->Eval<JS::Callback<void(std::string)>>("() => 1", "shape");
    FAIL() << "no exception";
  } catch (const JS::HostException& e) {
    EXPECT_NE(std::string(e.what()).find("no callback shape declared"), std::string::npos) << e.what();
  }
}

TEST_F(Callbacks, ReleasedOnTheMainThreadOnly) {
  const std::size_t before = env->FunctionRefCount();
  auto cb = env->Eval<JS::Callback<void(int)>>("(v) => seen.push('t' + v)", "shape");
  EXPECT_EQ(env->FunctionRefCount(), before + 1);
  // The last reference is dropped on another thread. Script values belong to the main thread, so
  // the release is only queued and the count falls at the next Tick.
  std::thread([moved = std::move(cb)]() mutable { moved = nullptr; }).join();
  EXPECT_EQ(env->FunctionRefCount(), before + 1);  // waits for the main thread
  env->Tick();
  EXPECT_EQ(env->FunctionRefCount(), before);
}

}  // namespace
