// The headless animator: controllers from JSON, states and their time, parameters and the
// transitions they drive, and requests that act only at the animator's next update.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "SceneFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorMove.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneDescription.h"

using namespace Engine;
using namespace EngineTest;
using nlohmann::json;

namespace {

// Idle loops; "attack" (trigger) plays Attack once, which goes back to Idle at its end;
// "run" (bool) or "speed" (float) above 0.5 lead to Run, which goes back to Idle when neither holds
// and "pose" (int) is 1; "pose" 2 leads to Pose from any state.
const char* kController = R"({
  "name": "Unit",
  "parameters": [
    {"name": "attack", "type": "Trigger"},
    {"name": "run", "type": "Bool"},
    {"name": "speed", "type": "Float", "default": 0},
    {"name": "pose", "type": "Int"}
  ],
  "states": [
    {"name": "Idle", "length": 2, "loop": true},
    {"name": "Attack", "length": 0.5},
    {"name": "Run", "length": 1, "loop": true, "speed": 2},
    {"name": "Pose", "length": 4}
  ],
  "defaultState": "Idle",
  "transitions": [
    {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "attack"}]},
    {"from": "Attack", "to": "Idle", "exitTime": 1},
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "run"}]},
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "speed", "mode": "Greater", "threshold": 0.5}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "run", "mode": "IfNot"},
                                                {"parameter": "speed", "mode": "Less", "threshold": 0.5},
                                                {"parameter": "pose", "mode": "Equals", "threshold": 1}]},
    {"to": "Pose", "conditions": [{"parameter": "pose", "mode": "Equals", "threshold": 2}]}
  ]
})";

// Gives each test an object "unit" in a fresh scene whose Animator runs kController. Tests send a
// request or set a parameter, advance time with Step(seconds, frames), then read layer 0 through
// State() and Time().
class AnimatorTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    go = GameObject::Create("unit");
    animator = go->AddComponent<Animator>();
    animator->set_runtimeAnimatorController(AnimatorController::FromJson(json::parse(kController)));
  }
  std::string State(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).name; }
  // The time is in lengths of the current state, not in seconds, and it goes past 1: 2.5 s of the
  // 2 s Idle reads 1.25.
  float Time(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).normalizedTime; }

  GameObject* go = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndReportsItsLengthLoopAndHashes) {
  auto info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(info.name, "Idle");
  EXPECT_TRUE(info.IsName("Idle"));
  EXPECT_FALSE(info.IsName("Run"));
  EXPECT_FLOAT_EQ(info.length, 2);
  EXPECT_TRUE(info.loop);
  EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));
  // The full path is the layer's name, a dot and the state's name. kController lists its states
  // without "layers", so they sit on a layer called "Base Layer".
  EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
  EXPECT_NE(Animator::StringToHash("Idle"), Animator::StringToHash("idle"));
}

TEST_F(AnimatorTest, TimeRunsAtAnimatorSpeedTimesStateSpeedOverLength) {
  Step(0.25f, 2);
  EXPECT_NEAR(Time(), 0.25f, 1e-5);  // 0.5 s of a 2 s state
  // A new speed acts from the next step on and keeps the time reached: 0.5 s at speed 2 is 1 s of
  // Idle's 2 s, which adds 0.5 to the 0.25 already there.
  animator->set_speed(2);
  Step(0.25f, 2);
  EXPECT_NEAR(Time(), 0.75f, 1e-5);
  Step(0.25f, 2);
  EXPECT_NEAR(Time(), 1.25f, 1e-5) << "a looping state counts whole loops";

  animator->Play("Run");
  animator->set_speed(1);
  // The step that carries out Play also moves the new state on by its full length: 0.25 s times
  // Run's speed 2 over its length 1 gives 0.5.
  Step(0.25f);
  EXPECT_EQ(State(), "Run");
  EXPECT_NEAR(Time(), 0.5f, 1e-5) << "Run has its own speed 2";
}

// Every kind of request changes the state only when the animator next updates: read right
// after the call, the current state (and its length) is still the old one.
TEST_F(AnimatorTest, RequestsActAtTheNextUpdate) {
  struct Case {
    const char* what;
    // The animator is passed in rather than captured, because SetUp makes a new one for each case.
    std::function<void(Animator&)> request;
    const char* target;
  };
  const Case cases[] = {
      {"Play", [](Animator& a) { a.Play("Attack", 0, 0); }, "Attack"},
      {"SetTrigger", [](Animator& a) { a.SetTrigger("attack"); }, "Attack"},
      {"SetBool", [](Animator& a) { a.SetBool("run", true); }, "Run"},
      {"SetFloat", [](Animator& a) { a.SetFloat("speed", 0.75f); }, "Run"},
      {"SetInteger", [](Animator& a) { a.SetInteger("pose", 2); }, "Pose"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs an animator that stands in Idle with default parameters; the case before it
    // left its own in another state.
    SetUp();
    c.request(*animator);
    EXPECT_EQ(State(), "Idle");
    // 2 is Idle's length. A caller that wants the length of the state it just asked for must wait
    // for an update, or it reads the old state's.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 2);
    Step(0.1f);
    EXPECT_EQ(State(), c.target);
    TearDown();
  }
}

// Parameters differ from states here: a value is stored by the call itself, so no Step is needed
// before reading it.
TEST_F(AnimatorTest, ParameterValuesReadBackAtOnce) {
  animator->SetBool("run", true);
  animator->SetInteger("pose", 7);
  animator->SetFloat("speed", 0.25f);
  EXPECT_TRUE(animator->GetBool("run"));
  EXPECT_EQ(animator->GetInteger("pose"), 7);
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.25f);
}

TEST_F(AnimatorTest, ExitTimeEndsAStateThatDoesNotLoop) {
  animator->SetTrigger("attack");
  // This step only enters Attack, at time 0. The next one brings it to 0.3 s of 0.5 s, still short
  // of its exit time, and the third to 0.6 s, past it.
  Step(0.1f);
  ASSERT_EQ(State(), "Attack");
  Step(0.3f);
  EXPECT_EQ(State(), "Attack");
  EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).loop);
  Step(0.3f);
  EXPECT_EQ(State(), "Idle") << "Attack (0.5 s) reached its exit time";
}

TEST_F(AnimatorTest, ATriggerIsUsedUpByTheTransitionItFires) {
  animator->SetTrigger("attack");
  Step(0.1f);
  // Six steps make 0.6 s, enough for the 0.5 s Attack to end and return to Idle. A trigger that
  // was still set would lead from Idle into Attack again by the step after.
  Step(0.1f, 6);
  ASSERT_EQ(State(), "Idle");
  Step(0.1f);
  EXPECT_EQ(State(), "Idle") << "the trigger fired once";

  animator->SetTrigger("attack");
  // A trigger waits for the next update like any other request, so it can still be withdrawn
  // before that.
  animator->ResetTrigger("attack");
  Step(0.1f);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, AllConditionsOfATransitionMustHold) {
  animator->SetBool("run", true);
  Step(0.1f);
  ASSERT_EQ(State(), "Run");
  animator->SetBool("run", false);
  // Run goes back to Idle only with run false, speed below 0.5 and pose equal to 1. At first 0.9
  // breaks the second condition alone; 0.1 then completes the set, and also keeps Idle from
  // leading straight back to Run.
  animator->SetInteger("pose", 1);
  animator->SetFloat("speed", 0.9f);
  Step(0.1f);
  EXPECT_EQ(State(), "Run") << "speed is still above 0.5";
  animator->SetFloat("speed", 0.1f);
  Step(0.1f);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnTarget) {
  animator->SetInteger("pose", 2);
  Step(0.1f);
  ASSERT_EQ(State(), "Pose");
  // An Int is not used up as a trigger is, so pose stays 2 and the condition holds at each of
  // these steps. One second of Pose's 4 s gives 0.25; entering again would put the time back to 0.
  // The 0.1 s step that took the transition adds nothing to Pose.
  Step(0.25f, 4);
  EXPECT_NEAR(Time(), 0.25f, 1e-5) << "Pose kept running instead of entering itself again";
}

TEST_F(AnimatorTest, PlayStartsAtTheGivenTimeKeepsTheCurrentStateAndIgnoresUnknownStates) {
  // The start time is a fraction of the state's length: from 0.5, four steps of 0.1 s add 0.4 s of
  // 4 s, which gives 0.6.
  animator->Play("Pose", 0, 0.5f);
  Step(0.1f, 4);
  EXPECT_EQ(State(), "Pose");
  EXPECT_NEAR(Time(), 0.6f, 1e-5);

  animator->Play("Pose");  // already current: goes on from where it is
  Step(0.1f, 4);
  EXPECT_NEAR(Time(), 0.7f, 1e-5);

  LogCapture log;
  animator->Play("Nowhere");
  // Idle exists, but the controller has no layer 3. A wrong layer is treated like a wrong name: a
  // warning that quotes the state, and the current state goes on.
  animator->Play("Idle", 3);
  Step(0.1f, 4);
  EXPECT_EQ(State(), "Pose");
  EXPECT_TRUE(log.Contains(LogType::Warning, "\"Nowhere\""));
  EXPECT_TRUE(log.Contains(LogType::Warning, "\"Idle\""));
}

TEST_F(AnimatorTest, CrossFadeReportsTheOldStateUntilTheBlendIsOver) {
  // The blend lasts 0.25 of the current state's length, here 0.5 s, so it is still going after 0.1
  // s and over after 0.6 s. Run advances from the first step of the blend: 0.6 s at speed 2 over
  // length 1 is 1.2.
  animator->CrossFade("Run", 0.25f);  // a quarter of Idle's 2 s
  Step(0.1f);
  EXPECT_EQ(State(), "Idle");
  EXPECT_TRUE(animator->IsInTransition(0));
  Step(0.25f, 2);
  EXPECT_EQ(State(), "Run");
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_NEAR(Time(), 1.2f, 1e-4) << "the target ran during the blend";
}

TEST_F(AnimatorTest, ParameterListKindsAndUnknownNames) {
  std::vector<std::pair<std::string, int>> list;
  for (auto& p : animator->parameters()) list.emplace_back(p.name, static_cast<int>(p.type));
  // The list keeps the controller's order. The numbers pin the values of the type enum: Trigger 9,
  // Bool 4, Float 1, Int 3.
  EXPECT_THAT(list, testing::ElementsAre(testing::Pair("attack", 9), testing::Pair("run", 4),
                                         testing::Pair("speed", 1), testing::Pair("pose", 3)));
  EXPECT_TRUE(animator->HasParameter("speed"));
  EXPECT_FALSE(animator->HasParameter("Speed"));

  LogCapture log;
  // A setter of the wrong kind must leave the value alone: had true been stored as 1, speed would
  // be above 0.5 and the step below would lead to Run.
  animator->SetBool("speed", true);  // a float, not a bool
  animator->SetInteger("missing", 1);
  Step(0.1f);
  EXPECT_EQ(State(), "Idle");
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0);
  EXPECT_TRUE(log.Contains(LogType::Warning, "'missing' does not exist"));
}

TEST_F(AnimatorTest, WithoutControllerNothingIsReportedAndNothingFails) {
  // Components may be asked to play before they have a controller. Requests are then accepted
  // without effect, and the state info comes back with an empty name and length 0.
  auto* bare = GameObject::Create("bare")->AddComponent<Animator>();
  bare->Play("Idle", 0, 0);
  bare->SetTrigger("attack");
  Step(0.1f);
  EXPECT_FALSE(bare->hasController());
  EXPECT_EQ(bare->GetCurrentAnimatorStateInfo(0).name, "");
  EXPECT_FLOAT_EQ(bare->GetCurrentAnimatorStateInfo(0).length, 0);
  EXPECT_EQ(bare->parameterCount(), 0);
}

TEST_F(AnimatorTest, OnlyEnabledAnimatorsOnActiveObjectsRunAndEnablingStartsOver) {
  Step(0.25f, 2);
  animator->SetBool("run", true);
  go->SetActive(false);
  // While the object is inactive the time stays at 0.25 and the pending run parameter is not acted
  // on, though both can still be read.
  Step(0.25f, 4);
  EXPECT_NEAR(Time(), 0.25f, 1e-5);
  go->SetActive(true);
  // The reset is done by the activation itself, which is why state, time and parameters are
  // checked before any Step.
  EXPECT_EQ(State(), "Idle");
  EXPECT_FLOAT_EQ(Time(), 0);
  EXPECT_FALSE(animator->GetBool("run")) << "parameters are back at their defaults";

  animator->set_enabled(false);
  Step(0.25f, 4);
  EXPECT_FLOAT_EQ(Time(), 0);
}

TEST_F(AnimatorTest, LayersHaveTheirOwnStates) {
  // Body names no default state, so its first one, Walk, is the start. Setting a controller
  // replaces the one from SetUp.
  animator->set_runtimeAnimatorController(AnimatorController::FromJson(json::parse(R"({
    "layers": [
      {"name": "Body", "states": [{"name": "Walk", "length": 1, "loop": true}]},
      {"name": "Face", "states": [{"name": "Blank"}, {"name": "Smile", "length": 0.5}], "defaultState": "Blank"}
    ]})")));
  // Play without a layer looks for the state by name across the layers and changes only the one
  // that has it, so Body stays in Walk.
  animator->Play("Smile");  // found on the second layer
  Step(0.25f);
  EXPECT_EQ(State(0), "Walk");
  EXPECT_EQ(State(1), "Smile");
  EXPECT_NEAR(Time(1), 0.5f, 1e-5);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).fullPathHash, Animator::StringToHash("Face.Smile"));
  // A layer that does not exist reads as an empty state info rather than failing.
  EXPECT_EQ(State(2), "");
}

TEST(AnimatorControllerTest, DamagedDescriptionsNameTheirFault) {
  // Each text is valid JSON with one fault in its content, paired with a part of the message that
  // must name it.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"states": []})", "at least one state"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "\"A\" is there twice"},
      {R"({"states": [{"name": "A"}], "defaultState": "B"})", "unknown state \"B\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"to": "B", "exitTime": 1}]})", "unknown state \"B\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "x"}]}]})",
       "unknown parameter \"x\""},
      {R"({"parameters": [{"name": "x", "type": "Float"}], "states": [{"name": "A"}],
          "transitions": [{"to": "A", "conditions": [{"parameter": "x", "mode": "If"}]}]})",
       "does not fit"},
      {R"({"parameters": [{"name": "x", "type": "Number"}], "states": [{"name": "A"}]})", "unknown parameter type"},
      {R"({"states": [{"name": "A"}], "transitions": [{"to": "A"}]})", "needs a condition or an exit time"},
      {R"({"states": [{"name": "A", "length": -1}]})", "must not be negative"},
      {R"({"states": [{"length": 1}]})", "controller"},
      {R"([1, 2])", "must be an object"},
  };
  for (auto& [text, fault] : cases) {
    SCOPED_TRACE(text);
    try {
      AnimatorController::FromJson(json::parse(text));
      // This records a failure without leaving the loop, so the remaining cases are still tried.
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_THAT(e.what(), testing::HasSubstr(fault));
    }
  }
}

TEST_F(AnimatorTest, TemplatesPlaceAnimatorsAndCopiesPlayOnTheirOwn) {
  // The second argument names the source for error messages. The controller is embedded in the
  // component's description, next to the speed it is authored with.
  auto* tpl = SceneDescription::ReadTemplate(
      std::string(R"({"name": "door", "components": [{"type": "Animator", "speed": 0.5, "controller": )") +
          kController + "}]}",
      "door.json");
  ASSERT_NE(tpl, nullptr);
  auto* a = Object::Instantiate(tpl)->GetComponent<Animator>();
  auto* b = Object::Instantiate(tpl)->GetComponent<Animator>();
  ASSERT_TRUE(a && b);
  EXPECT_FLOAT_EQ(a->speed(), 0.5f);
  a->SetTrigger("attack");
  // Only the first copy takes its trigger. The other stays in Idle, where 0.2 s at speed 0.5 over
  // 2 s is 0.05.
  Step(0.2f);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Attack");
  EXPECT_EQ(b->GetCurrentAnimatorStateInfo(0).name, "Idle");
  EXPECT_NEAR(b->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f, 1e-5);

  try {
    SceneDescription::ReadTemplate(R"({"components": [{"type": "Animator", "controller": {"states": []}}]})",
                                   "bad.json");
    ADD_FAILURE() << "a controller without states was accepted";
  } catch (const std::runtime_error& e) {
    // The controller's own message is kept, with the file and the path to the faulty field put
    // before it. It arrives as a runtime_error, not as the invalid_argument that FromJson throws.
    EXPECT_THAT(e.what(), testing::HasSubstr("bad.json: object.components[0] (Animator).controller"));
    EXPECT_THAT(e.what(), testing::HasSubstr("at least one state"));
  }
}

}  // namespace

namespace {
// Records, at each root-motion step, the state and time the animator shows.
class MoveProbe : public Engine::Cloneable<MoveProbe, Engine::Behaviour>, public Engine::AnimatorMoveListener {
 public:
  void OnAnimatorMove() override {
    // The probe reads the Animator on its own object, so it has to be added to the object that is
    // animated.
    auto info = GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0);
    // The time is rounded to whole hundredths, so float error cannot change the text: 0.1 becomes
    // "Idle@10".
    seen.push_back(info.name + "@" + std::to_string(static_cast<int>(std::lround(info.normalizedTime * 100))));
  }
  std::vector<std::string> seen;
};
}  // namespace

TEST_F(AnimatorTest, PlaybackModePlaysBackwardWithoutTransitionsAndEndsOnEnable) {
  // Outside playback a negative speed holds the time.
  animator->Play("Attack", 0, 0.8f);
  animator->set_speed(-1);
  Step(0.1f);
  EXPECT_NEAR(Time(), 0.8f, 1e-5);

  // In playback it runs back (0.1 s of a 0.5 s state is 0.2), stops at 0, and Attack's exit
  // transition (at time 1) is not taken even forward past its end.
  animator->StartPlayback();
  EXPECT_TRUE(animator->isInPlayback());
  Step(0.1f, 2);
  EXPECT_NEAR(Time(), 0.4f, 1e-5);
  Step(0.1f, 4);
  EXPECT_EQ(State(), "Attack");
  EXPECT_NEAR(Time(), 0.0f, 1e-5);
  animator->set_speed(1);
  // One second is two lengths of Attack, so its exit time is well behind and only playback holds
  // the transition back.
  Step(0.25f, 4);
  EXPECT_EQ(State(), "Attack");
  animator->StopPlayback();
  // The time reached in playback is kept: a single 0.1 s step from 0 would be only 0.2 and could
  // not reach the exit time.
  Step(0.1f);
  EXPECT_EQ(State(), "Idle");

  animator->StartPlayback();
  // Enabling again ends playback by itself, without StopPlayback and without a step.
  animator->set_enabled(false);
  animator->set_enabled(true);
  EXPECT_FALSE(animator->isInPlayback());
}

TEST_F(AnimatorTest, TheRootMotionStepFollowsEachEvaluationWhileItsComponentIsEnabled) {
  auto* probe = go->AddComponent<MoveProbe>();
  Step(0.2f, 2);
  // The first entry is 10 and not 0, so the listener runs after the animator has moved on in that
  // step: 0.2 s of Idle's 2 s.
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"Idle@10", "Idle@20"}));
  probe->set_enabled(false);
  Step(0.2f);
  // Now the other way round, with the listener enabled and the animator off. Neither step may add
  // an entry to the two already seen.
  animator->set_enabled(false);
  probe->set_enabled(true);
  Step(0.2f);
  EXPECT_EQ(probe->seen.size(), 2u) << "a disabled listener, or a disabled animator, gets no step";
}
