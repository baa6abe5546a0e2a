#include <thread>

#include "JsTestSupport.h"
#include "engine/log/Log.h"

namespace {

class Environment : public JsTest {};

TEST_F(Environment, EvaluatesUnderAChunkName) {
  EXPECT_EQ(env->Eval<int>("6 * 7", "answer"), 42);
  try {
    env->Eval("function boom() { throw new Error('bad'); }\nboom();", "scripts/boom.js");
    FAIL() << "no exception";
  } catch (const JS::ScriptException& e) {
    EXPECT_EQ(e.Message(), "Error: bad");
    EXPECT_NE(e.Stack().find("at boom (scripts/boom.js:1"), std::string::npos) << e.Stack();
    EXPECT_NE(e.Stack().find("scripts/boom.js:2"), std::string::npos) << e.Stack();
  }
  try {
    env->Eval("let = ;", "syntax.js");
    FAIL() << "no exception";
  } catch (const JS::ScriptException& e) {
    EXPECT_TRUE(e.Message().starts_with("SyntaxError")) << e.Message();
    EXPECT_NE(e.Stack().find("syntax.js:1"), std::string::npos) << e.Stack();
  }
}

TEST_F(Environment, TickRunsPromiseJobs) {
  env->Eval("var done = 'no'; Promise.resolve().then(() => { done = 'yes'; });", "p");
  EXPECT_EQ(Text("done"), "no");
  env->Tick();
  EXPECT_EQ(Text("done"), "yes");
}

TEST_F(Environment, ConsoleWritesTheEngineLog) {
  Engine::LogCapture capture;
  env->Eval("console.log('a', 1, { x: 1 }); console.warn('careful'); console.error('broken');", "c");
  EXPECT_TRUE(capture.Contains(Engine::LogType::Log, "a 1 {\"x\":1}"));
  EXPECT_TRUE(capture.Contains(Engine::LogType::Warning, "careful"));
  EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "broken"));
}

TEST_F(Environment, UnhandledRejectionsAreLogged) {
  Engine::LogCapture capture;
  env->Eval("Promise.reject(new Error('nobody listens'));", "r");
  env->Tick();
  EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Unhandled promise rejection: Error: nobody listens"));
}

TEST_F(Environment, IndexFindsTheEnvironment) {
  EXPECT_EQ(JS::ScriptEnvironment::FromIndex(env->Index()), env.get());
  const int index = env->Index();
  env->Dispose();
  EXPECT_TRUE(env->IsDisposed());
  EXPECT_EQ(JS::ScriptEnvironment::FromIndex(index), nullptr);
  EXPECT_THROW(env->Eval("1", "x"), JS::ScriptException);
  env->Tick();
}

// Script objects are weak: dropped by the script, they release the host objects they shared.
TEST_F(Environment, ScriptObjectsAreReleasedWhenDropped) {
  env->Eval("(function () { for (let i = 0; i < 50; i++) host.Tests.Hub.Ins().Track(new host.Tests.Counter(i)); })();",
            "drop");
  auto& tracked = Tests::Hub::Ins().tracked;
  ASSERT_EQ(tracked.size(), 50u);
  env->CollectGarbage();
  std::size_t alive = 0;
  for (auto& w : tracked) alive += !w.expired();
  EXPECT_LT(alive, 50u);
}

// Environments one after another in one process; host objects, callbacks and task continuations
// that outlive an environment are released by its disposal and stay safe to drop or call.
TEST(EnvironmentLifetime, DisposeAndCreateAgain) {
  auto loader = std::make_shared<JS::MemoryLoader>();
  for (int round = 0; round < 3; ++round) {
    Tests::Hub::Ins().Reset();
    std::weak_ptr<Tests::Counter> counter;
    JS::Callback<void(int)> handler;
    {
      JS::ScriptEnvironment env(loader);
      env.DeclareShape<void(int)>();
      env.Eval("var hub = host.Tests.Hub.Ins(); var c = new host.Tests.Counter(" + std::to_string(round) + ");"
               "hub.Track(c); hub.Add((v) => c.Add(v, 0)); hub.Wait().then((v) => c.Add(v, 0));"
               "var n = host.Tests.Node.Make('n'); var b = host.Tests.Hub.Ins().Doubler();",
               "round");
      counter = Tests::Hub::Ins().tracked.front();
      handler = Tests::Hub::Ins().handlers.front();
      EXPECT_GT(env.HostObjectCount(), 0u);
      EXPECT_GT(env.FunctionRefCount(), 0u);
      env.Dispose();
      EXPECT_EQ(env.HostObjectCount(), 0u);
      EXPECT_EQ(env.FunctionRefCount(), 0u);
    }
    EXPECT_TRUE(counter.expired() || counter.use_count() == 0);
    EXPECT_THROW(handler(1), JS::ScriptException);
    Tests::Hub::Ins().pending->TrySetResult(1);  // its continuation finds the environment gone
    Tests::Hub::Ins().Reset();
    handler = nullptr;
  }
  Tests::Node::All().clear();
}

}  // namespace
