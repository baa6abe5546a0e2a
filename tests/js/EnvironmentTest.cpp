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

// A rejection is reported only when no handler is attached by the end of the tick: a handler
// attached later in the same tick, or a host task that failed before the script awaited it,
// is no unhandled rejection.
TEST_F(Environment, HandledRejectionsAreNotReported) {
  const char* handled[] = {
      "Promise.reject(new Error('caught')).catch(() => {});",
      "(async () => { try { await Promise.reject(new Error('awaited')); } catch (e) {} })();",
      "var late = Promise.reject(new Error('late')); Promise.resolve().then(() => late.catch(() => {}));",
      "var failed = host.Tests.Hub.Ins().Wait(); failTheTask();"
      "(async () => { try { await failed; } catch (e) {} })();",
      "var failed2 = host.Tests.Hub.Ins().Wait(); failTheTask(); failed2.then(() => {}, () => {});",
  };
  auto& hub = Tests::Hub::Ins();
  for (const char* code : handled) {
    SCOPED_TRACE(code);
    Engine::LogCapture capture;
    const std::string text = code;
    const std::size_t at = text.find("failTheTask();");
    if (at == std::string::npos) {
      env->Eval(text, "r");
    } else {
      env->Eval(text.substr(0, at), "r");
      hub.pending->TrySetException(std::make_exception_ptr(std::runtime_error("no disk")));
      env->Eval(text.substr(at + std::string("failTheTask();").size()), "r");
    }
    env->Tick();
    env->Tick();
    EXPECT_FALSE(capture.Contains("Unhandled promise rejection")) << ::testing::PrintToString(capture.Messages());
  }
  // One that stays without a handler is reported once, with its stack.
  Engine::LogCapture capture;
  env->Eval("function lonely() { return Promise.reject(new Error('lonely')); }\nlonely();", "lonely.js");
  env->Tick();
  env->Tick();
  int reports = 0;
  for (const auto& line : capture.Messages())
    if (line.find("Unhandled promise rejection: Error: lonely") != std::string::npos) {
      ++reports;
      EXPECT_NE(line.find("lonely.js:1"), std::string::npos) << line;
    }
  EXPECT_EQ(reports, 1);
}

// The script heap has a limit: a script that runs it out is stopped with its stack, the call
// fails with "script heap exhausted" and the environment runs no script afterwards.
TEST_F(Environment, AScriptThatExhaustsTheHeapIsStopped) {
  const std::size_t limit = JS::ScriptEnvironment::HeapLimit();
  JS::ScriptEnvironment::SetHeapLimit(std::size_t{24} << 20);
  Engine::LogCapture capture;
  {
    JS::ScriptEnvironment small(loader);
    JS::ScriptEnvironment::SetHeapLimit(limit);
    try {
      small.Eval("function grow() { const all = []; for (;;) all.push({ a: [1, 2, 3], b: 'x' + all.length }); }\n"
                 "grow();",
                 "grow.js");
      FAIL() << "no exception";
    } catch (const JS::ScriptException& e) {
      EXPECT_EQ(e.Message(), "script heap exhausted");
      EXPECT_NE(e.Stack().find("grow (grow.js:1"), std::string::npos) << e.Stack();
    }
    EXPECT_TRUE(small.HeapExhausted());
    bool reported = false;
    for (const auto& entry : capture.Entries())
      reported |= entry.type == Engine::LogType::Error && entry.message.starts_with("script heap exhausted\n") &&
                  entry.message.find("grow.js:1") != std::string::npos;
    EXPECT_TRUE(reported) << ::testing::PrintToString(capture.Messages());
    EXPECT_THROW(small.Eval("1", "after"), JS::ScriptException);
    small.Tick();
  }
  EXPECT_FALSE(env->HeapExhausted());
  EXPECT_EQ(env->Eval<int>("6 * 7", "still"), 42);
}

// A script error that passes through host members on its way up carries their texts in its
// own; the text stays bounded however deep the recursion goes.
TEST_F(Environment, NestedHostExceptionTextsAreCapped) {
  env->DeclareShape<void(int)>();
  env->Eval("var hub = host.Tests.Hub.Ins();"
            "hub.Add(function (depth) { if (depth === 0) throw new Error('at the bottom'); hub.Raise(depth - 1); });",
            "nest.js");
  const std::string message = env->Eval<std::string>(
      "(function () { try { hub.Raise(40); return 'no error'; } catch (e) { return e.message; } })()", "nest.js");
  EXPECT_TRUE(message.starts_with("c# exception:")) << message.substr(0, 200);
  EXPECT_LT(message.size(), 40u * 1024) << message.substr(0, 200);
  EXPECT_NE(message.find("bytes cut"), std::string::npos);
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
