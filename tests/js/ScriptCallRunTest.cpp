// Runs of host-to-script calls (as the update hub makes them): inside a run the environment
// stays entered between calls, and every call must still behave exactly as one made alone.
#include "JsTestSupport.h"

#include "engine/js/ScriptFunction.h"

namespace {

class CallRuns : public JsTest {
 protected:
  void SetUp() override {
    JsTest::SetUp();
    env->DeclareShape<void(int)>();
    env->DeclareShape<void(double)>();
    env->Eval("var hub = host.Tests.Hub.Ins(); var seen = [];", "setup");
  }

  // What one call of the function with `arg` leaves behind: the script's record, or the
  // message of the exception the host sees.
  std::string Outcome(const std::string& function, int arg, bool inRun) {
    env->Eval("seen = [];", "reset");
    auto cb = env->Eval<JS::Callback<void(int)>>(function, "handler.js");
    std::string thrown;
    {
      std::optional<JS::ScriptCallRun> run;
      if (inRun) run.emplace();
      try {
        cb(arg);
      } catch (const JS::ScriptException& e) {
        thrown = "threw " + e.Message();
      }
      // A second call in the same run starts clean after an exception.
      auto after = env->Eval<JS::Callback<void(int)>>("(v) => seen.push('after' + v)", "after.js");
      after(arg);
    }
    return Text("seen.join('|')") + (thrown.empty() ? "" : " / " + thrown);
  }
};

TEST_F(CallRuns, ACallInsideARunBehavesAsOneMadeAlone) {
  // The inner callbacks are raised by the host from inside the script's call: an exception
  // there must reach the host member's own call, and through it the script, as outside a run.
  env->Eval("hub.Add((v) => { throw new TypeError('inner ' + v); });", "setup");
  struct Case {
    const char* name;
    const char* function;
    const char* expected;  // a part of the outcome, checked besides the sameness of both ways
  };
  const Case cases[] = {
      {"plain", "(v) => seen.push('got' + v)", "got7|after7"},
      {"throws", "(function boom(v) { throw new RangeError('bad ' + v); })", "threw RangeError: bad 7"},
      {"inner throw caught by the script",
       "(v) => { try { hub.Raise(v); } catch (e) { seen.push('caught ' + e.message.split(',stack:')[0]); } }",
       "caught c# exception:TypeError: inner 7|after7"},
      {"inner throw left to the host", "(v) => hub.Raise(v)", "threw Error: c# exception:TypeError: inner 7"},
      {"script catches its own throw", "(v) => { try { throw 1; } catch (e) { seen.push('own'); } }", "own|after7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string alone = Outcome(c.function, 7, false);
    const std::string inRun = Outcome(c.function, 7, true);
    EXPECT_EQ(inRun, alone);
    EXPECT_NE(alone.find(c.expected), std::string::npos) << alone;
  }
}

TEST_F(CallRuns, AScriptEvaluatedInsideARunSeesItsCallbacksThrowAsUsual) {
  env->Eval("hub.Add((v) => { throw new TypeError('inner ' + v); });", "setup");
  auto first = env->Eval<JS::Callback<void(int)>>("(v) => seen.push('first' + v)", "first.js");
  const std::string script =
      "try { hub.Raise(2); } catch (e) { seen.push('caught ' + e.message.split(',stack:')[0]); }";
  env->Eval(script, "alone.js");
  {
    JS::ScriptCallRun run;
    first(1);  // the run holds the environment from here on
    env->Eval(script, "in-run.js");
  }
  EXPECT_EQ(Text("seen.join('|')"),
            "caught c# exception:TypeError: inner 2|first1|caught c# exception:TypeError: inner 2");
}

TEST_F(CallRuns, AMicrotaskThrowingWhileARunHoldsTheEnvironmentDisturbsNoCall) {
  auto record = env->Eval<JS::Callback<void(int)>>("(v) => seen.push(v)", "record.js");
  auto boom = env->Eval<JS::Callback<void(int)>>("(v) => { throw new Error('boom ' + v); }", "boom.js");
  {
    JS::ScriptCallRun run;
    record(1);
    env->Eval("Promise.resolve().then(() => { throw new Error('in a microtask'); }).catch(() => seen.push('kept')); "
              "Promise.resolve().then(() => { throw new Error('left alone'); }); "
              "Promise.resolve().then(() => seen.push('next task'));",
              "queue.js");
    env->Tick();
    record(2);
    try {
      boom(3);
      FAIL() << "no exception";
    } catch (const JS::ScriptException& e) {
      EXPECT_EQ(e.Message(), "Error: boom 3");
    }
    record(4);
  }
  EXPECT_EQ(Text("seen.join()"), "1,next task,kept,2,4");
}

TEST_F(CallRuns, NumbersHandedToSuccessiveCallsArriveAsGiven) {
  auto record = env->Eval<JS::Callback<void(double)>>("(v) => seen.push(v)", "record.js");
  const double values[] = {0.25, 0.25, 1.0 / 60, 1.0 / 60, 3, -0.0, 0.25, 1e300};
  {
    JS::ScriptCallRun run;
    for (double v : values) record(v);
  }
  EXPECT_EQ(Text("seen.map((v) => Object.is(v, -0) ? '-0' : String(v)).join(' ')"),
            "0.25 0.25 0.016666666666666666 0.016666666666666666 3 -0 0.25 1e+300");
}

TEST_F(CallRuns, RunsNestAndServeSeveralEnvironments) {
  auto other = std::make_unique<JS::ScriptEnvironment>(std::make_shared<JS::MemoryLoader>());
  other->DeclareShape<void(int)>();
  other->Eval("var seen = [];", "setup");
  auto here = env->Eval<JS::Callback<void(int)>>("(v) => seen.push('here' + v)", "here.js");
  auto there = other->Eval<JS::Callback<void(int)>>("(v) => seen.push('there' + v)", "there.js");
  {
    JS::ScriptCallRun outer;
    here(1);
    {
      JS::ScriptCallRun inner;
      there(2);
      here(3);
    }
    there(4);
    // Evaluating and ticking inside a run work as outside one.
    env->Eval("seen.push('eval')", "eval.js");
    env->Tick();
    here(5);
  }
  EXPECT_EQ(Text("seen.join()"), "here1,here3,eval,here5");
  EXPECT_EQ(other->Eval<std::string>("seen.join()", "check"), "there2,there4");
  other->Dispose();
}

TEST_F(CallRuns, AnEnvironmentDisposedDuringARunIsLetGo) {
  auto cb = env->Eval<JS::Callback<void(int)>>("(v) => seen.push(v)", "cb.js");
  {
    JS::ScriptCallRun run;
    cb(1);
    env->Dispose();
    try {
      cb(2);
      FAIL() << "no exception";
    } catch (const JS::ScriptException& e) {
      EXPECT_EQ(e.Message(), "the script environment is disposed");
    }
  }
  // A new environment afterwards is entered and left as usual.
  env = std::make_unique<JS::ScriptEnvironment>(loader);
  env->DeclareShape<void(int)>();
  env->Eval("var seen = [];", "setup");
  auto again = env->Eval<JS::Callback<void(int)>>("(v) => seen.push(v)", "again.js");
  {
    JS::ScriptCallRun run;
    again(3);
  }
  again(4);
  EXPECT_EQ(Text("seen.join()"), "3,4");
}

}  // namespace
