// Effect lifetimes: the effect manager's named effects and duplicate filter, auto-removal,
// particle quality levels and growing projectiles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SkillFixture.h"
#include "core/DevicePerformanceUtil.h"
#include "core/GameConfig.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "skill/AutoRemoveEffect.h"
#include "skill/EffectMgr.h"
#include "skill/ParticleLevel.h"
#include "skill/ScaleByTime.h"

namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

class EffectsTest : public SkillFixture {
 protected:
  void TearDown() override {
    ParticleLevel::deviceLevel = DeviceLevel::High;
    DevicePerformanceUtil::curLevel = DevicePerformanceLevel::Low;
    SkillFixture::TearDown();
  }
  EffectMgr& mgr = EffectMgr::Ins();
};

TEST_F(EffectsTest, TheDuplicateFilterRefusesTheSameTemplateNearAndSoon) {
  auto config = GameConfig::Ins();
  const float d = static_cast<float>(config->PosDistance);
  const float w = static_cast<float>(config->DeltaTime);
  GameObject* spark = Pooled("e1000000000000000000000000000001");
  GameObject* flash = Pooled("e1000000000000000000000000000002");
  ASSERT_TRUE(spark && flash);
  struct Case {
    const char* what;
    GameObject* other;
    float distance;
    double age;
    bool admitted;
  };
  const Case cases[] = {
      {"same spot at once", spark, 0, 0, false},
      {"exactly at the distance and the window", spark, d, w, false},
      {"just farther", spark, d + 0.01f, 0, true},
      {"just later", spark, 0, w + 0.01, true},
      {"another template", flash, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    mgr.Clear();
    clock = std::make_shared<Engine::ManualClock>();
    Engine::Time::SetClock(clock);
    ASSERT_TRUE(mgr.filterEffect(spark, {0, 0, 0}));
    clock->Advance(c.age);
    EXPECT_EQ(mgr.filterEffect(c.other, {c.distance, 0, 0}), c.admitted);
    EXPECT_EQ(mgr.hitEffects.size(), c.admitted ? 2u : 1u);  // a refusal leaves no trace
  }
  // A record whose time has run out filters nothing any more.
  mgr.Clear();
  mgr.filterEffect(spark, {});
  mgr.Update(100);
  EXPECT_TRUE(mgr.hitEffects.empty());
  EXPECT_TRUE(mgr.filterEffect(spark, {}));
}

TEST_F(EffectsTest, PlayTracksTimedEffectsAndGivesThemBackWhenTheirTimeIsUp) {
  GameObject* timed = mgr.Play(std::string("Spark"), {1, 0, 0}, Quaternion::identity, EffectEndBy::Wait, 2);
  ASSERT_NE(timed, nullptr);
  EXPECT_TRUE(timed->activeInHierarchy());
  EXPECT_EQ(timed->transform()->position(), Vector3(1, 0, 0));
  ASSERT_EQ(mgr.effectPlayItems.size(), 1u);
  EXPECT_EQ(mgr.effectPlayItems[0]->entity, "Spark");
  EXPECT_EQ(mgr.Find(timed), mgr.effectPlayItems[0]);
  mgr.Update(1.5f);
  EXPECT_TRUE(mgr.Reset(timed));  // the countdown starts again
  mgr.Update(1.5f);
  EXPECT_TRUE(timed->activeInHierarchy());
  mgr.Update(0.5f);
  EXPECT_FALSE(timed->activeInHierarchy());  // back in its pool
  EXPECT_TRUE(mgr.effectPlayItems.empty());
  EXPECT_FALSE(mgr.Reset(timed));

  // EffectEnd lives for the effect's own length and passes the duplicate filter.
  GameObject* ended = mgr.Play(std::string("Spark"), {}, Quaternion::identity, EffectEndBy::EffectEnd, 99);
  ASSERT_NE(ended, nullptr);
  EXPECT_FLOAT_EQ(mgr.effectPlayItems.back()->removeTime, 7);
  EXPECT_EQ(mgr.Play(std::string("Spark"), {}, Quaternion::identity, EffectEndBy::EffectEnd), nullptr);
  // Another rule without a time is not tracked and stays until someone removes it.
  GameObject* kept = mgr.Play(std::string("Spark"), {}, Quaternion::identity, EffectEndBy::Hit);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(mgr.Find(kept), nullptr);
  mgr.Update(100);
  EXPECT_TRUE(kept->activeInHierarchy());
  mgr.Release(kept);
  EXPECT_FALSE(kept->activeInHierarchy());
}

TEST_F(EffectsTest, PlayRefusesWhatItCannotShow) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(mgr.Play(std::nullopt, {}, Quaternion::identity, EffectEndBy::Wait, 1), nullptr);
  EXPECT_EQ(mgr.Play(std::string(), {}, Quaternion::identity, EffectEndBy::Wait, 1), nullptr);
  EXPECT_EQ(mgr.Play(std::string("Spark"), {0, nan, 0}, Quaternion::identity, EffectEndBy::Wait, 1), nullptr);
  EXPECT_EQ(mgr.Play(std::string("Nothing"), {}, Quaternion::identity, EffectEndBy::Wait, 1), nullptr);
  EXPECT_TRUE(mgr.effectPlayItems.empty());
  EXPECT_NE(mgr.Play(std::string("  Spark "), {}, Quaternion::identity, EffectEndBy::Wait, 1), nullptr);
}

TEST_F(EffectsTest, PlaySetsALayerOnlyWhenAskedAndParkedEffectsKeepTheirTrailsOff) {
  DevicePerformanceUtil::curLevel = DevicePerformanceLevel::High;
  GameObject* plain = mgr.Play(std::string("Trail"), {2, 0, 0}, Quaternion::identity, EffectEndBy::Wait, 1);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->layer(), 2);
  auto* trail = plain->GetComponent<Engine::TrailRenderer>();
  EXPECT_TRUE(trail->enabled());
  EXPECT_EQ(trail->clearCount(), 2);  // off and cleared, then on and cleared
  GameObject* layered = mgr.Play(std::string("Trail"), {3, 0, 0}, Quaternion::identity, EffectEndBy::Wait, 1, 5);
  EXPECT_EQ(layered->layer(), 5);
  EXPECT_EQ(layered->transform()->GetChild(0)->gameObject()->layer(), 5);
  GameObject* parked = mgr.Play(std::string("Trail"), EffectMgr::EmptyPos, Quaternion::identity, EffectEndBy::Wait, 1);
  EXPECT_FALSE(parked->GetComponent<Engine::TrailRenderer>()->enabled());
  EXPECT_EQ(parked->transform()->localScale(), Vector3::one);
}

TEST_F(EffectsTest, RemoveStopsTrackingAndClearGivesEverythingBack) {
  GameObject* a = mgr.Play(std::string("Spark"), {}, Quaternion::identity, EffectEndBy::Wait, 5);
  GameObject* b = mgr.Play(std::string("Flash"), {}, Quaternion::identity, EffectEndBy::Wait, 5);
  EXPECT_TRUE(mgr.Remove(a));
  EXPECT_FALSE(mgr.Remove(a));
  EXPECT_TRUE(a->activeInHierarchy());  // the caller owns it now
  mgr.filterEffect(Pooled("e1000000000000000000000000000001"), {});
  mgr.Clear();
  mgr.Clear();  // twice is harmless
  EXPECT_FALSE(b->activeInHierarchy());
  EXPECT_TRUE(mgr.effectPlayItems.empty());
  EXPECT_TRUE(mgr.hitEffects.empty());
  mgr.Play(std::string("Flash"), {}, Quaternion::identity, EffectEndBy::Wait, 5);
  EXPECT_EQ(mgr.effectPlayItems.size(), 1u);  // tracked again after a clear
}

// --- auto-removal

TEST_F(EffectsTest, AnAutoRemovedEffectEndsAfterItsLengthAtItsSpeedFollowingItsTarget) {
  GameObject* effect = GameObject::Create("fx");
  auto* remover = effect->AddComponent<AutoRemoveEffect>();
  remover->length = 1;
  remover->Speed = 2;
  GameObject* target = GameObject::Create("target");
  target->transform()->set_position({4, 0, 0});
  remover->target = target->transform();
  remover->fixPos = {0, 1, 0};
  Step(0.1f, 2);  // starts, then follows
  EXPECT_EQ(effect->transform()->position(), Vector3(4, 1, 0));
  target->SetActive(false);
  target->transform()->set_position({9, 0, 0});
  Step(0.1f);
  EXPECT_EQ(effect->transform()->position(), Vector3(4, 1, 0));  // an inactive target is not followed
  Engine::Ref<GameObject> alive(effect);
  Step(0.1f, 3);  // 0.5 s of an effect running at twice its rate
  EXPECT_FALSE(alive);  // no pool: destroyed

  // The length comes from the particle systems when it is not preset; autoDestroy destroys.
  GameObject* measured = GameObject::Create("measured");
  auto* ps = measured->AddComponent<Engine::ParticleSystem>();
  ps->main().startLifetime = 0.3f;
  ps->emission().rateOverTime = 0.0f;
  auto* own = measured->AddComponent<AutoRemoveEffect>();
  own->autoDestroy = true;
  Step(0.1f);
  EXPECT_FLOAT_EQ(own->length, 0.3f);
  // Going back to a pool forgets the target; coming back restarts the countdown.
  own->target = target->transform();
  measured->SetActive(false);
  EXPECT_EQ(own->target, nullptr);
  measured->SetActive(true);
  EXPECT_FLOAT_EQ(own->time, 0.3f);
}

// --- particle quality

TEST_F(EffectsTest, ParticleCapsFollowTheTierWhenTheEffectIsEnabled) {
  auto systemCaps = [](GameObject* go) {
    std::vector<int> caps;
    for (auto* ps : go->GetComponentsInChildren<Engine::ParticleSystem>(true)) caps.push_back(ps->main().maxParticles);
    return caps;
  };
  GameObject* high = mgr.Play(std::string("Quality"), {}, Quaternion::identity, EffectEndBy::Wait, 1);
  ASSERT_NE(high, nullptr);
  // High: the "h" and "m" parts are shown, the cap is 200 (never above the authored count).
  EXPECT_TRUE(high->transform()->Find("h")->gameObject()->activeSelf());
  EXPECT_TRUE(high->transform()->Find("m")->gameObject()->activeSelf());
  EXPECT_EQ(systemCaps(high), (std::vector<int>{200, 50, 20}));

  DevicePerformanceUtil::SetQuality(DevicePerformanceLevel::Low);
  EXPECT_EQ(ParticleLevel::deviceLevel, DeviceLevel::Low);
  EXPECT_EQ(systemCaps(high), (std::vector<int>{200, 50, 20}));  // nothing changes at once
  high->SetActive(false);
  high->transform()->Find("small")->gameObject()->SetActive(false);
  high->SetActive(true);  // taken from its pool again
  EXPECT_EQ(systemCaps(high), (std::vector<int>{15, 15, 20}));  // an inactive system keeps its cap
  high->transform()->Find("small")->gameObject()->SetActive(true);
  DevicePerformanceUtil::SetQuality(DevicePerformanceLevel::Mid);
  high->SetActive(false);
  high->SetActive(true);
  EXPECT_EQ(systemCaps(high), (std::vector<int>{30, 30, 20}));
  high->SetActive(false);
  high->SetActive(true);  // no change of tier: the caps stay
  EXPECT_EQ(systemCaps(high), (std::vector<int>{30, 30, 20}));
  // The Low and Medium tiers do not hide the High parts.
  EXPECT_TRUE(high->transform()->Find("h")->gameObject()->activeSelf());
}

// --- growing projectiles

TEST_F(EffectsTest, AScaledProjectileWaitsThenGrowsAndStartsAgainFromThePool) {
  GameObject* shot = GameObject::Create("shot");
  auto* grow = shot->AddComponent<ScaleByTime>();
  grow->hitSpeed = 2;
  Step(0.1f, 5);  // the first half second
  EXPECT_EQ(shot->transform()->localScale(), Vector3::one);
  Step(0.1f, 5);
  EXPECT_NEAR(grow->curScale, 1.5f, 1e-4);
  EXPECT_NEAR(shot->transform()->localScale().x, 1.5f, 1e-4);
  EXPECT_NEAR(grow->curHitScale, 2.0f, 1e-4);
  shot->SetActive(false);
  shot->SetActive(true);
  EXPECT_EQ(shot->transform()->localScale(), Vector3::one);
  EXPECT_FLOAT_EQ(grow->curHitScale, 1);
}

}  // namespace
