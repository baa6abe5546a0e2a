// The tongue attack: the grab once the tip is near the target's spot (flat distance), the
// backward pull with a shrinking copy while the real target is hidden, the eat, and the empty
// tongue for a shielded target; disabling mid-swallow puts the real target back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/js/Binding.h"
#include "battle/MonsterProxy.h"
#include "battle/TongueAttack.h"
#include "engine/SceneFixture.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;

namespace {

// "State" 2 leads from Run to Stick; Eat goes back to Run at its end, Back when "State" is 0.
const char* kController = R"({
  "name": "Frog",
  "parameters": [ {"name": "State", "type": "Int"} ],
  "states": [ {"name": "Run", "length": 1, "loop": true}, {"name": "Stick", "length": 1},
              {"name": "Back", "length": 1}, {"name": "Eat", "length": 1} ],
  "defaultState": "Run",
  "transitions": [
    {"from": "Run", "to": "Stick", "conditions": [{"parameter": "State", "mode": "Equals", "threshold": 2}]},
    {"from": "Eat", "to": "Run", "exitTime": 1},
    {"from": "Back", "to": "Run", "conditions": [{"parameter": "State", "mode": "Equals", "threshold": 0}]}
  ]
})";

class TongueAttackTest : public EngineTest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    GameObject* go = GameObject::Create("frog");
    go->AddComponent<Engine::Animator>()->set_runtimeAnimatorController(
        Engine::AnimatorController::FromJson(nlohmann::json::parse(kController)));
    monster = go->AddComponent<MonsterProxy>();
    tip = GameObject::Create("tip")->transform();
    tip->SetParent(go->transform());
    tongue = go->AddComponent<TongueAttack>();
    tongue->tongue = tip;
    tongue->Stick = "Stick";
    tongue->Back = "Back";
    tongue->Eat = "Eat";
    tongue->Distance = 1;
    Transform* slot = GameObject::Create("slot")->transform();
    slot->set_position({0, 0, 5});
    prey = GameObject::Create("prey")->transform();
    prey->SetParent(slot, false);
    monster->set_Target(prey);
    Step(0.05f);
  }
  // Shoots the tongue and brings its tip 0.9 units (flat) from the spot, 5 units higher.
  void Catch() {
    tip->set_localPosition(Vector3::zero);
    tongue->Test();
    Step(0.05f, 3);
    ASSERT_EQ(tongue->state(), AttackState::Stick);
    tip->set_position({0, 5, 5.9f});
    Step(0.05f);
  }

  MonsterProxy* monster = nullptr;
  TongueAttack* tongue = nullptr;
  Transform* tip = nullptr;
  Transform* prey = nullptr;
};

}  // namespace

TEST_F(TongueAttackTest, TheTongueGrabsSwallowsAndEatsACopyWhileTheTargetHides) {
  Catch();
  EXPECT_EQ(tongue->state(), AttackState::Swallow);
  ASSERT_NE(tongue->Copy(), nullptr);
  EXPECT_EQ(tongue->Hidden(), prey);
  EXPECT_EQ(prey->localScale(), Vector3::zero);
  EXPECT_TRUE(monster->animator()->isInPlayback());

  Step(0.05f);
  EXPECT_EQ(tongue->Copy()->position(), tip->position()) << "the copy rides the tip";
  EXPECT_NEAR(tongue->CurScale(), 0.95f, 1e-4);
  Step(0.05f, 5);
  EXPECT_EQ(tongue->state(), AttackState::None) << "back at the start, eaten, done";
  EXPECT_EQ(monster->animator()->GetInteger("State"), 0);
  EXPECT_FALSE(monster->animator()->isInPlayback());
  EXPECT_EQ(tongue->Copy(), nullptr);
  EXPECT_EQ(prey->localScale(), Vector3::one);
}

TEST_F(TongueAttackTest, TheCopyShrinksToNothingAndNeverMirrors) {
  tongue->ScaleSpeed = 30;
  Catch();
  Step(0.05f);
  ASSERT_NE(tongue->Copy(), nullptr);
  EXPECT_EQ(tongue->CurScale(), 0);
  EXPECT_EQ(tongue->Copy()->localScale(), Vector3::zero);
}

TEST_F(TongueAttackTest, AShieldedTargetGivesAnEmptyTongueAndDisablingPutsTheTargetBack) {
  monster->set_TargetHasShield(true);
  Catch();
  EXPECT_EQ(tongue->state(), AttackState::Swallow);
  EXPECT_EQ(tongue->Copy(), nullptr);
  EXPECT_EQ(prey->localScale(), Vector3::one);
  Step(0.05f, 5);
  EXPECT_EQ(tongue->state(), AttackState::None);
  EXPECT_EQ(monster->animator()->GetInteger("State"), 0);

  monster->set_TargetHasShield(false);
  Step(0.05f, 2);
  Catch();
  ASSERT_NE(tongue->Copy(), nullptr);
  const Engine::Ref<GameObject> copy(tongue->Copy()->gameObject());
  monster->gameObject()->SetActive(false);
  EXPECT_EQ(tongue->state(), AttackState::None);
  EXPECT_EQ(prey->localScale(), Vector3::one);
  Step(0.05f);
  EXPECT_FALSE(copy.alive());
}

TEST_F(TongueAttackTest, TheOverlayReplaysTheBackPullOncePerCatch) {
  GameObject* flashObject = GameObject::Create("flash");
  auto* overlay = flashObject->AddComponent<Engine::Animator>();
  overlay->set_runtimeAnimatorController(Engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
    "name": "Flash", "states": [ {"name": "Idle", "length": 1, "loop": true}, {"name": "Back", "length": 1} ],
    "defaultState": "Idle"
  })")));
  tongue->flash = overlay;
  tongue->BackSpeed = 0.2f;  // a slow pull: several frames in Swallow
  auto shown = [&] { return overlay->GetCurrentAnimatorStateInfo(0); };
  // Frames until the overlay runs, while the tongue is still pulling.
  auto startOverlay = [&] {
    for (int frame = 0; frame < 3 && !overlay->enabled(); ++frame) Step(0.05f);
    ASSERT_TRUE(overlay->enabled());
    ASSERT_EQ(tongue->state(), AttackState::Swallow);
    ASSERT_TRUE(shown().IsName("Back"));
  };

  Catch();
  EXPECT_FALSE(overlay->enabled()) << "off until the pull shows";
  startOverlay();
  EXPECT_FALSE(overlay->isInPlayback());
  const float started = shown().normalizedTime;
  for (int frame = 1; frame <= 2; ++frame) {
    Step(0.05f);
    ASSERT_EQ(tongue->state(), AttackState::Swallow);
    EXPECT_NEAR(shown().normalizedTime - started, 0.05f * frame, 1e-4) << "later frames in Swallow do not restart it";
  }
  Step(0.05f, 12);
  ASSERT_EQ(tongue->state(), AttackState::None);
  const float ended = shown().normalizedTime;
  EXPECT_GT(ended, started + 0.5f);

  // The next catch (once the monster has eaten and runs again) takes the overlay off at the
  // shot and replays it from the pull's point.
  Step(0.05f, 25);
  Catch();
  EXPECT_FALSE(overlay->enabled());
  startOverlay();
  EXPECT_LT(shown().normalizedTime, started + 0.05f) << "played again from the start of the pull";

  // An overlay whose object is put away stays off.
  Step(0.05f, 14);
  ASSERT_EQ(tongue->state(), AttackState::None);
  flashObject->SetActive(false);
  Step(0.05f, 25);
  Catch();
  Step(0.05f, 3);
  EXPECT_EQ(tongue->state(), AttackState::Swallow);
  EXPECT_FALSE(overlay->enabled());
}
