// The animator, authored-tween and wait helpers of Tools, from C++ and from scripts.
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ScriptEval.h"
#include "battle/AnimatedMeshAnimator.h"
#include "battle/MaterialPropertyBlockController.h"
#include "core/GameManager.h"
#include "engine/SceneFixture.h"
#include "engine/animation/Animator.h"
#include "engine/js/ScriptException.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDescription.h"
#include "engine/tween/AuthoredTween.h"
#include "engine/tween/Tweens.h"
#include "helpers/Tools.h"

using Engine::GameObject;

namespace {

// Runs one job inside the next frame's every-frame step, as a script's update would.
class InFrame : public Engine::Cloneable<InFrame, Engine::Behaviour> {
 public:
  // The work for the next Update; empty when there is none.
  std::function<void()> job;

 protected:
  void Update() override {
    // The job is taken out before it runs, so it runs once, and a job that sets a new one leaves
    // it for the following frame.
    if (auto j = std::exchange(job, nullptr)) j();
  }
};

// Each transition leaves Idle on a condition of its own, so the state reached tells which request
// was made. The lengths differ as well, so a returned length names its state: 2 for Idle, 0.5 for
// Hit, 1 for Run, 3 for Pose.
const char* kUnit = R"({"name": "unit", "components": [{"type": "Animator", "controller": {
  "parameters": [{"name": "hit", "type": "Trigger"}, {"name": "run", "type": "Bool"}, {"name": "pose", "type": "Int"}],
  "states": [{"name": "Idle", "length": 2, "loop": true}, {"name": "Hit", "length": 0.5},
             {"name": "Run", "length": 1, "loop": true}, {"name": "Pose", "length": 3}],
  "transitions": [{"from": "Idle", "to": "Hit", "conditions": [{"parameter": "hit"}]},
                  {"from": "Idle", "to": "Run", "conditions": [{"parameter": "run"}]},
                  {"from": "Idle", "to": "Pose", "conditions": [{"parameter": "pose", "mode": "Equals", "threshold": 1}]}]
}}]})";

// Two components share the id grow but differ in kind and duration, which lets a test tell whether
// the first one or both were used. Neither starts by itself.
const char* kPulse = R"({"name": "pulse", "components": [
  {"type": "AuthoredTween", "id": "grow", "kind": "Scale", "to": 2, "duration": 0.3, "autoPlay": false},
  {"type": "AuthoredTween", "id": "grow", "kind": "Move", "to": [0, 1, 0], "duration": 0.6, "autoPlay": false},
  {"type": "AuthoredTween", "id": "spin", "kind": "LocalRotate", "to": [0, 90, 0], "duration": 0.2}
]})";

class ToolsAnimationTest : public EngineTest::SceneFixture, public ScriptEval {
 protected:
  // GameManager::Ins is static, so it is cleared to keep a later test from finding the boot
  // component of this one.
  void TearDown() override {
    env.reset();
    GameManager::Ins = nullptr;
    SceneFixture::TearDown();
  }
  // Frames with the script environment's tick after each, as the script host runs it.
  void Step(float dt = 0.1f, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      SceneFixture::Step(dt);
      // The environment is missing until a test first asks for it through Env or Script.
      if (env) env->Tick();
    }
  }
  static GameObject* Make(const char* description, const std::string& name) {
    // Templates are kept by description text across tests. The Ref turns false when a template has
    // been destroyed in between, and the description is then read again.
    static std::map<std::string, Engine::Ref<GameObject>> templates;
    auto& tpl = templates[description];
    if (!tpl) tpl = Engine::SceneDescription::ReadTemplate(description, "test.json");
    auto* go = Engine::Object::Instantiate(tpl.get());
    // The clone gets a fixed name, since the script tests look it up with GameObject.Find.
    go->set_name(name);
    return go;
  }
  // A boot component that steps routines without running the start-up road.
  GameManager* Boot() {
    auto* gm = GameObject::Create("boot")->AddComponent<GameManager>();
    // Being disabled keeps the component's own start-up from running, while the routines started
    // on it still advance, as the callback tests rely on.
    gm->set_enabled(false);
    GameManager::Ins = gm;
    return gm;
  }
  // Returns after the job has run, so a job may capture the caller's locals by reference. Two
  // frames pass in all, and timings are counted from the second one.
  void RunInFrame(std::function<void()> job) {
    auto* runner = GameObject::Create("runner")->AddComponent<InFrame>();
    Step();  // the runner's first frame only starts it
    runner->job = std::move(job);
    Step();
  }
  JS::ScriptEnvironment& Script() {
    auto& e = Env();
    // The condition a script hands to WaitUntil arrives as a function returning bool, so that
    // callback shape is declared up front.
    e.DeclareShape<bool()>();
    return e;
  }
};

// Each request is made while Idle plays. The length returned is that of the state current at the
// call, 2, and not that of the requested state, so callers cannot use it as the time the new state
// will take.
TEST_F(ToolsAnimationTest, AnimatorRequestsReturnTheLengthOfTheStateThatWasPlaying) {
  struct Case {
    const char* what;
    std::function<float(GameObject*)> call;
    const char* after;
  };
  const Case cases[] = {
      {"AnimationSetTrigger", [](GameObject* g) { return Tools::AnimationSetTrigger(g, "hit"); }, "Hit"},
      {"AnimationSetBool", [](GameObject* g) { return Tools::AnimationSetBool(g, "run", true); }, "Run"},
      {"AnimationSetInt", [](GameObject* g) { return Tools::AnimationSetInt(g, "pose", 1); }, "Pose"},
      {"PlayAnimation", [](GameObject* g) { return Tools::PlayAnimation(g, "Pose"); }, "Pose"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case needs a new unit, because the transitions start from Idle and the case before has
    // left it.
    auto* unit = Make(kUnit, "unit");
    // One frame lets the animator enter Idle before the request is made.
    Step();
    EXPECT_FLOAT_EQ(c.call(unit), 2) << "Idle's length: the change waits for the animator's update";
    Step();
    auto* animator = unit->GetComponent<Engine::Animator>();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, c.after);

    // Without an object or without an animator the answer is 0, and nothing is thrown.
    auto* plain = GameObject::Create("plain");
    EXPECT_EQ(c.call(plain), 0);
    EXPECT_EQ(c.call(nullptr), 0);
    Engine::Object::DestroyImmediate(unit);
  }
}

TEST_F(ToolsAnimationTest, PlayAnimationStartsTheStateFromItsBeginning) {
  auto* unit = Make(kUnit, "unit");
  auto* animator = unit->GetComponent<Engine::Animator>();
  // Pose is started halfway in, so that a call which merely let it go on would be noticed.
  animator->Play("Pose", 0, 0.5f);
  Step();
  Tools::PlayAnimation(unit, "Pose");
  Step(0.3f);
  // Pose lasts 3 s, so 0.3 s from the beginning gives 0.1. Going on from the halfway start would
  // give more than 0.6.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5);
}

// Right after the call the animator still reports the old state, so the routine waits one frame
// before it can read the length of Hit. That frame and then 0.5 s in steps of 0.1 s make six
// frames after the start.
TEST_F(ToolsAnimationTest, PlayAnimatorWithCallBackComesOneFramePlusTheStateLengthLater) {
  Boot();
  auto* unit = Make(kUnit, "unit");
  // Minus one stands for not called yet, since frame numbers are never negative here.
  std::int64_t calledAt = -1;
  std::int64_t startedAt = -1;
  RunInFrame([&] {
    startedAt = Engine::Time::frameCount;
    Tools::PlayAnimatorWithCallBack(unit, "Hit", [&] { calledAt = Engine::Time::frameCount; });
  });
  // Makes sure the job really ran; otherwise the checks on calledAt would say nothing about the
  // call.
  ASSERT_GE(startedAt, 0);
  EXPECT_EQ(calledAt, -1);
  Step(0.1f, 5);  // one frame, then Hit's 0.5 s from there
  EXPECT_EQ(calledAt, -1);
  Step(0.1f);
  EXPECT_EQ(calledAt, startedAt + 6);
}

// Covers the ways the wait can end early: with no animator the callback comes within the call,
// with an animator lost on the way it comes in the next frame, and with the boot component lost it
// does not come at all.
TEST_F(ToolsAnimationTest, PlayAnimatorWithCallBackWithoutAnimatorOrAfterItsLoss) {
  bool called = false;
  Tools::PlayAnimatorWithCallBack(GameObject::Create("plain"), "Hit", [&] { called = true; });
  EXPECT_TRUE(called) << "no animator: at once, without needing the boot component";
  called = false;
  Tools::PlayAnimatorWithCallBack(nullptr, "Hit", [&] { called = true; });
  EXPECT_TRUE(called);
  EXPECT_NO_THROW(Tools::PlayAnimatorWithCallBack(nullptr, "Hit", nullptr));

  auto* unit = Make(kUnit, "unit");
  EXPECT_THROW(Tools::PlayAnimatorWithCallBack(unit, "Hit", [] {}), JS::NullReferenceException)
      << "an animator needs the boot component";

  auto* boot = Boot();
  called = false;
  Tools::PlayAnimatorWithCallBack(unit, "Hit", [&] { called = true; });
  // The unit goes before the routine has had its first frame, so no state length can be read any
  // more.
  Engine::Object::DestroyImmediate(unit);
  Step();
  EXPECT_TRUE(called) << "the animator is gone after the first frame: the callback comes then";

  auto* other = Make(kUnit, "other");
  called = false;
  Tools::PlayAnimatorWithCallBack(other, "Hit", [&] { called = true; });
  Engine::Object::DestroyImmediate(boot->gameObject());
  // Ten frames are 1 s, well past the single frame plus 0.5 s after which the callback would be
  // due.
  Step(0.1f, 10);
  EXPECT_FALSE(called) << "the routine dies with the boot component";
}

TEST_F(ToolsAnimationTest, PlayGpuAniStatePlaysTheNamedStateOfTheVertexAnimationPlayer) {
  auto* unit = GameObject::Create("unit");
  auto* shown = GameObject::Create("spark");
  shown->SetActive(false);
  unit->AddComponent<Engine::MeshRenderer>();
  unit->AddComponent<AnimatedMeshAnimator>()->Setup(
      {{"idle_clip", 20, 35, 16, 0, true}, {"attack_clip", 10, 19, 10, 0, false}}, nullptr);
  auto* player = unit->AddComponent<MaterialPropertyBlockController>();
  // The attack state names idle_clip as its follower and shows the spark object 0.2 s after its
  // start; the idle state has neither.
  player->aniStates = {{"idle", "idle_clip", "", {}, {}}, {"attack", "attack_clip", "idle_clip", {{0.2f, shown}}, {}}};
  // Reads the start frame handed to the shader, which tells the clips apart: 20 for idle_clip and
  // 10 for attack_clip.
  auto playing = [&] { return player->Renderer()->propertyBlock().GetFloat("_StartFrame"); };

  Tools::PlayGpuAniState(unit, "attack");
  EXPECT_EQ(playing(), 10);
  EXPECT_TRUE(player->onFinish) << "the state chains its next clip";
  // After 0.1 s the spark's 0.2 s are not over yet; the two further frames bring the total to 0.3
  // s.
  Step(0.1f);
  EXPECT_FALSE(shown->activeSelf());
  Step(0.1f, 2);
  EXPECT_TRUE(shown->activeSelf()) << "shown after its time";

  // An unknown state name leaves the running clip as it is.
  Tools::PlayGpuAniState(unit, "missing");
  EXPECT_EQ(playing(), 10);
  unit->SetActive(false);
  Tools::PlayGpuAniState(unit, "idle");
  EXPECT_EQ(playing(), 10) << "an inactive object plays nothing";
  EXPECT_NO_THROW(Tools::PlayGpuAniState(GameObject::Create("plain"), "idle"));
  EXPECT_NO_THROW(Tools::PlayGpuAniState(nullptr, "idle"));
}

TEST_F(ToolsAnimationTest, PlayTweenRestartsTheObjectsTweensOfThatIdAndCallsBackAtCompletion) {
  auto* pulse = Make(kPulse, "pulse");
  int calls = 0;
  EXPECT_FLOAT_EQ(Tools::PlayTween(pulse, "grow", [&] { ++calls; }), 0.3f) << "the first component's duration";
  EXPECT_FLOAT_EQ(Tools::PlayTween(pulse, "grow", [&] { ++calls; }), 0.3f);
  // The second call restarted the tweens within the same frame, so 0.2 s have passed here and the
  // next frame reaches 0.3 s.
  Step(0.1f, 2);
  EXPECT_EQ(calls, 0);
  Step(0.1f);
  EXPECT_EQ(calls, 2) << "two calls before one completion call back twice";
  EXPECT_FLOAT_EQ(pulse->transform()->localScale().x, 2);
  // Three more frames bring the Move to its 0.6 s. Its end adds no call, so the count is still two
  // further down.
  Step(0.1f, 3);
  EXPECT_NEAR(pulse->transform()->position().y, 1, 1e-5) << "every tween of that id restarted";

  // Played again without a callback: a hook left over from the earlier calls would raise the count
  // at 0.3 s.
  Tools::PlayTween(pulse, "grow");
  Step(0.1f, 3);
  EXPECT_EQ(calls, 2) << "each hook went away after its completion";
}

TEST_F(ToolsAnimationTest, PlayTweenCallsBackAtOnceWhenNothingRestarts) {
  struct Case {
    const char* what;
    // A factory and not an object, so that each object is made when its case runs.
    std::function<GameObject*()> object;
    const char* id;
    float duration;
  };
  const Case cases[] = {
      {"no object", [] { return nullptr; }, "grow", 0},
      {"no tween components", [] { return GameObject::Create("plain"); }, "grow", 0},
      {"no component with that id", [] { return Make(kPulse, "p"); }, "shrink", 0},
      {"an id match is exact", [] { return Make(kPulse, "p"); }, "Grow", 0},
      {"the component's tween is gone",
       [] {
         auto* p = Make(kPulse, "p");
         // The components stay and still know their duration, so 0.3 is returned although there is
         // no tween left to wait for. The callback must not hang on a completion that cannot come.
         for (auto* c : p->GetComponents<Engine::AuthoredTween>()) c->tween()->Kill();
         return p;
       },
       "grow", 0.3f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int calls = 0;
    EXPECT_FLOAT_EQ(Tools::PlayTween(c.object(), c.id, [&] { ++calls; }), c.duration);
    EXPECT_EQ(calls, 1);
    // Half a second is longer than the 0.3 s tween, so a second, late callback would show up here.
    Step(0.1f, 5);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(ToolsAnimationTest, AKilledTweenNeverCallsBack) {
  auto* pulse = Make(kPulse, "pulse");
  int calls = 0;
  Tools::PlayTween(pulse, "spin", [&] { ++calls; });
  // Index 2 is the spin component, the third in the description. It is killed before any frame
  // could complete it, and killing is not completing.
  Tools::KillTween(pulse->GetComponents<Engine::AuthoredTween>()[2]->tween());
  Tools::KillTween(nullptr);
  Step(0.1f, 5);
  EXPECT_EQ(calls, 0);
}

TEST_F(ToolsAnimationTest, WaitsAreTasksTheHostFinishesInLaterFrames) {
  // The wait is in milliseconds of game time. The first frame adds 0.1 s; at half speed each later
  // frame adds 0.05 s, so two of them make 0.2 s and the third reaches 0.25 s.
  auto wait = Tools::Wait(250);
  auto until = Tools::WaitUntil([] { return true; });
  auto end = Tools::WaitForEndOfFrame();
  EXPECT_FALSE(until.IsCompleted()) << "never within the call, even when already true";
  Step();
  EXPECT_TRUE(until.IsCompleted());
  EXPECT_TRUE(end.IsCompleted());
  EXPECT_FALSE(wait.IsCompleted());
  Engine::Time::timeScale = 0.5f;
  Step(0.1f, 2);
  EXPECT_FALSE(wait.IsCompleted()) << "game time: 0.2 s so far";
  Step(0.1f);
  EXPECT_TRUE(wait.IsCompleted());

  // A negative time gives a task that has already failed; the exception comes from Result and not
  // from the call.
  auto negative = Tools::Wait(-1);
  ASSERT_TRUE(negative.IsCompleted());
  EXPECT_THROW(negative.Result(), std::out_of_range);
}

TEST_F(ToolsAnimationTest, ScriptsAwaitTheWaits) {
  Script();
  GameObject::Create("flag");
  // The async function runs up to its first await and goes on in later ticks. The closing true
  // gives the evaluation a bool to return.
  Eval<bool>(R"(
    globalThis.log = [];
    globalThis.ready = false;
    (async () => {
      await host.Tools.Wait(200); log.push('wait');
      await host.Tools.WaitUntil(() => ready); log.push('until');
      await host.Tools.WaitForEndOfFrame(); log.push('end');
      try { await host.Tools.Wait(-1); } catch (e) { log.push('failed: ' + e.message); }
      try { await host.Tools.WaitUntil(() => { throw new Error('no luck'); }); }
      catch (e) { log.push('until failed: ' + e.message); }
    })();
    true)");
  Step(0.1f);
  EXPECT_EQ(Eval<std::string>("log.join('|')"), "");
  // 0.3 s in all, past the 200 ms wait; the script is now held up by the condition.
  Step(0.1f, 2);
  EXPECT_EQ(Eval<std::string>("log.join('|')"), "wait");
  Step(0.1f, 3);
  EXPECT_EQ(Eval<std::string>("log.join('|')"), "wait") << "the condition is still false";
  Eval<bool>("ready = true");
  // The remaining awaits follow one another, and each needs a later frame to finish, hence several
  // frames.
  Step(0.1f, 4);
  const auto log = Eval<std::string>("log.join('|')");
  // Just the parts that matter are matched, so the wording around the errors may change.
  EXPECT_THAT(log, testing::StartsWith("wait|until|end|failed: "));
  EXPECT_THAT(log, testing::HasSubstr("-1"));
  EXPECT_THAT(log, testing::HasSubstr("until failed: "));
  EXPECT_THAT(log, testing::HasSubstr("no luck"));
}

TEST_F(ToolsAnimationTest, ScriptsPlayAnimatorsAndTweensWithCallbacks) {
  Script();
  Boot();
  Make(kUnit, "unit");
  Make(kPulse, "pulse");
  GameObject::Create("plain");
  // T and G are declared at the top level of the script, so the later evaluations in this test
  // still see them. The calls with null, undefined or a left-out callback must pass without an
  // error.
  Eval<bool>(R"(
    const T = host.Tools, G = host.Engine.GameObject;
    globalThis.calls = [];
    globalThis.lengths = [T.AnimationSetBool(G.Find('plain'), 'run', true), T.PlayAnimation(G.Find('unit'), 'Hit')];
    globalThis.tweenTime = T.PlayTween(G.Find('pulse'), 'grow', () => calls.push('tween'));
    T.PlayTween(G.Find('plain'), 'grow', () => calls.push('at once'));
    T.PlayTween(null, null, null);
    T.PlayTween(undefined, undefined, undefined);
    T.PlayTween(G.Find('pulse'), 'spin', undefined);
    T.PlayTween(G.Find('pulse'), 'spin');
    T.PlayGpuAniState(G.Find('plain'), 'idle');
    T.KillTween(null);
    true)");
  // The plain object has no animator and gives 0; the unit gives 2, the length of Idle, although
  // Hit was requested.
  EXPECT_EQ(Eval<std::string>("lengths.join()"), "0,2");
  // The duration is a float in C++, so it reaches the script as slightly more than 0.3 and is
  // compared with a tolerance.
  EXPECT_NEAR(Eval<double>("tweenTime"), 0.3, 1e-6);
  EXPECT_EQ(Eval<std::string>("calls.join()"), "at once");
  Step(0.1f, 3);
  EXPECT_EQ(Eval<std::string>("calls.join()"), "at once,tween");

  // From a frame's update, as the scripts' update handlers call it: Hit lasts 0.5 s.
  RunInFrame([&] { Eval<bool>("T.PlayAnimatorWithCallBack(G.Find('unit'), 'Hit', () => calls.push('animator')); true"); });
  // As in the C++ test, five frames are one too few for one frame plus 0.5 s.
  Step(0.1f, 5);
  EXPECT_EQ(Eval<std::string>("calls.join()"), "at once,tween");
  Step(0.1f);
  EXPECT_EQ(Eval<std::string>("calls.join()"), "at once,tween,animator");

  // A number is refused both as id and as callback. The callback may be left out, but the id may
  // not, even though an explicit null or undefined is accepted for it.
  EXPECT_EQ(ErrorOf("T.PlayTween(G.Find('pulse'), 5)"), "Error: invalid arguments to PlayTween");
  EXPECT_EQ(ErrorOf("T.PlayTween(G.Find('pulse'), 'grow', 5)"), "Error: invalid arguments to PlayTween");
  EXPECT_EQ(ErrorOf("T.PlayTween(G.Find('pulse'))"), "Error: invalid arguments to PlayTween");
}

}  // namespace
