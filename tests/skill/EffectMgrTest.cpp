/*
 * Checks the effect manager's two time-limited lists, the playing effects and the hit records
 * behind the duplicate filter, and the hook through which spawning reaches that filter. Countdowns
 * move only by the step passed to Update, while the filter's window is measured on the engine
 * clock, which the fixture replaces with a manual one. The manager is destroyed before and after
 * each test so that no records carry over.
 */
#include "skill/EffectMgr.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/GameConfig.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "skill/TransformUtility.h"

namespace {

class EffectMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Time::SetClock(clock);
    EffectMgr::Ins().Destroy();
  }
  void TearDown() override {
    EffectMgr::Ins().Destroy();
    Engine::Reset();
  }
  std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
};

TEST_F(EffectMgrTest, TimedEffectsGoBackWhenTheirTimeIsUp) {
  auto& mgr = EffectMgr::Ins();
  Engine::Ref<Engine::GameObject> shortOne = Engine::GameObject::Create("short");
  Engine::Ref<Engine::GameObject> longOne = Engine::GameObject::Create("long");
  mgr.effectPlayItems.push_back(std::make_shared<EffectPlayItem>(EffectPlayItem{"short", shortOne, 0.5f, 0}));
  mgr.effectPlayItems.push_back(std::make_shared<EffectPlayItem>(EffectPlayItem{"long", longOne, 2.0f, 0}));
  mgr.hitEffects.push_back({Engine::Vector3{}, 0, 0.25f, nullptr});
  mgr.Update(0.3f);
  EXPECT_EQ(mgr.effectPlayItems.size(), 2u);
  EXPECT_TRUE(mgr.hitEffects.empty());  // its remaining time is no longer above 0
  // The steps add up to 0.6, past the short effect's 0.5 but well below the long one's 2.0.
  mgr.Update(0.3f);
  ASSERT_EQ(mgr.effectPlayItems.size(), 1u);
  EXPECT_EQ(mgr.effectPlayItems[0]->entity, "long");
  // Whether the objects are alive is read only after an engine step, which lets the pending
  // destruction take place.
  Engine::step(0.01f);
  EXPECT_FALSE(shortOne.alive());
  EXPECT_TRUE(longOne.alive());
  mgr.Destroy();
  EXPECT_TRUE(mgr.effectPlayItems.empty());
  Engine::step(0.01f);
  EXPECT_FALSE(longOne.alive());
}

TEST_F(EffectMgrTest, TheFilterRefusesTheSameTemplateNearbyWithinTheWindow) {
  auto& mgr = EffectMgr::Ins();
  auto config = GameConfig::Ins();
  ASSERT_TRUE(config);
  auto* spark = Engine::GameObject::CreateTemplate("spark");
  auto* smoke = Engine::GameObject::CreateTemplate("smoke");
  // An effect length of 0 would let every later hit through: give the record time to live.
  auto admit = [&](Engine::GameObject* go, Engine::Vector3 pos) {
    const bool admitted = mgr.filterEffect(go, pos);
    // An admitted hit appends its record, so back() is the one just made; a refused hit must not
    // touch it.
    if (admitted) mgr.hitEffects.back().removeTime = 1;
    return admitted;
  };
  EXPECT_TRUE(admit(spark, {0, 0, 0}));
  EXPECT_FALSE(admit(spark, {0, 0, 0}));
  EXPECT_TRUE(admit(smoke, {0, 0, 0}));  // another template
  const float far = static_cast<float>(config->PosDistance) + 1;
  EXPECT_TRUE(admit(spark, {far, 0, 0}));  // farther than the duplicate distance
  // Only the clock moves and Update is not called, so the earlier records are still listed: the
  // hit passes because of their age.
  clock->Advance(config->DeltaTime + 0.01);
  EXPECT_TRUE(admit(spark, {0, 0, 0}));  // the window has passed
}

TEST_F(EffectMgrTest, EveryManagerInstallsItsFilterAsTheSpawnHook) {
  // Cleared first so that a hook installed by an earlier manager cannot satisfy the check.
  TransformUtility::filterEffect = nullptr;
  EffectMgr fresh;
  ASSERT_TRUE(TransformUtility::filterEffect);
  EXPECT_TRUE(TransformUtility::filterEffect(nullptr, {}));
  // The record landing in this manager shows that the hook leads to the newest one, and that even
  // a null template is recorded.
  EXPECT_EQ(fresh.hitEffects.size(), 1u);
}

}  // namespace
