// Beams, lightning and ray lights: the line geometry and its particle follower, beams refreshed,
// widened, bent over and expired in the registry, lightning reusing a beam's line, ray lights'
// heads and tails, and units leaving with their beams and markers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "SkillFixture.h"
#include "engine/SceneFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/Attachable.h"
#include "skill/AutoRemoveEffect.h"
#include "skill/Beam.h"
#include "skill/BeamMgr.h"
#include "skill/BulletAsset.h"
#include "skill/EffectDistance.h"
#include "skill/FxBeam.h"
#include "skill/Lightning.h"
#include "skill/RayLight.h"

namespace {

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;
using EngineTest::Near3;
using Vorn::Skill::BulletAsset;
using Vorn::Skill::BulletType;
using namespace Vorn::Skill::Bullet;

constexpr const char* kSpark = "e1000000000000000000000000000001";
constexpr const char* kRay = "e1000000000000000000000000000009";
constexpr int kMuzzleId = 1;

// Gives each test a gunner whose muzzle is a child one unit above it, so shots start at (0, 1, 0).
// Bullets are built by hand from the unit's target list and an asset. Registry ageing runs through
// Frame, while a bullet's own progress runs through its Update, so the two clocks can be moved
// separately.
class BeamsTest : public SkillFixture {
 protected:
  void SetUp() override {
    SkillFixture::SetUp();
    EffectMgr::Ins();
    Pooled(kSpark);
    Pooled(kRay);
    SpyOnSpawns();
    GameObject* go = GameObject::Create("gunner");
    // The leave event sits on the gunner and not on the muzzle, so a line starting at the muzzle
    // has to find its unit further up.
    go->AddComponent<RemovableUnit>();
    unit = go->AddComponent<Attachable>();
    GameObject* m = GameObject::Create("muzzle");
    m->transform()->SetParent(go->transform());
    m->transform()->set_localPosition({0, 1, 0});
    unit->bullets.emplace_back(m->transform());
  }
  void TearDown() override {
    // The registry outlives the fixture, so a line left under one of these ids would be picked up
    // by the next test. Trying all nine pairs is fine, since removing an unknown pair changes
    // nothing. It runs before the base teardown, while the lines' objects still exist.
    for (int src : {kMuzzleId, 40, 41})
      for (int to : {kMuzzleId, 40, 41}) BeamMgr::Ins().Remove(src, to);
    SkillFixture::TearDown();
  }
  Transform* Muzzle() const { return unit->bullets[0].get(); }
  Transform* Enemy(Vector3 at) {
    GameObject* go = GameObject::Create("enemy");
    go->transform()->set_position(at);
    go->AddComponent<RemovableUnit>();
    return go->transform();
  }
  // The unit aims from `from` (id) at `to` (id).
  void Aim(int fromId, Transform* from, int toId, Transform* to) {
    // Order matters: the first entry is the source and the second the target. Without the clear,
    // an earlier pair would stay in front of the new one.
    unit->ClearTargets();
    unit->AddTarget(fromId, from);
    unit->AddTarget(toId, to);
  }
  // randomX is read by type: for a beam it is the widening per repeat in percent, and for a
  // lightning 0 selects the 0.2 s flash. The hit effect stays unset, so a test that expects a
  // marker or spark sets it itself.
  std::unique_ptr<BulletAsset> Asset(BulletType type, float randomX = 0) {
    auto asset = std::make_unique<BulletAsset>();
    asset->bulletType = type;
    asset->bullet = Engine::AssetReference(kRay);
    asset->randomX = randomX;
    return asset;
  }
  static float Width(FxBeam* line) { return line->Line()->startWidth(); }
  // A frame of dt (at most a third of a second, the engine's longest frame).
  void Frame(float dt) {
    // The step comes first because the registry ages its lines by the frame time that this step
    // sets. The tests use 0.25 and 0.125, which floats hold exactly, so summed ages meet limits
    // such as 2 s without rounding.
    Step(dt);
    BeamMgr::Ins().Update();
  }

  Attachable* unit = nullptr;
};

// --- the line

TEST_F(BeamsTest, TheLinePointsAtItsLiftedEndAndTellsItsFollowerOnlyOfRealChanges) {
  GameObject* go = Pooled(kRay);
  GameObject* lineObject = TransformUtility::Load(go, Vector3::zero, Engine::Quaternion::identity);
  auto* line = lineObject->GetComponent<FxBeam>();
  auto* particles = lineObject->GetComponent<Engine::ParticleSystem>();
  ASSERT_NE(lineObject->GetComponent<EffectDistance>()->target.get(), nullptr);
  line->fixY = 1;
  // The lift of 1 raises the end from y -1 to y 0, which makes the line level and exactly 8 long.
  // The impact and muzzle points sit 0.1 inside its two ends, at 7.9 and 0.1.
  line->SetTarget({0, -1, 8});
  EXPECT_EQ(line->beamLength, 8.0f);
  EXPECT_EQ(line->Line()->GetPosition(1), Vector3(0, 0, 8));
  EXPECT_THAT(lineObject->transform()->forward(), Near3(Vector3::forward, 1e-6f));
  EXPECT_THAT(line->rayImpact->position(), Near3(Vector3(0, 0, 7.9f), 1e-5f));
  EXPECT_THAT(line->rayMuzzle->position(), Near3(Vector3(0, 0, 0.1f), 1e-5f));
  EXPECT_THAT(line->TargetPos(), Near3(Vector3(0, -1, 8), 1e-5f)) << "the end without its lift";
  EXPECT_EQ(particles->main().startLifetime.constant, 0.5f) << "8 units at 16 a second";

  // A change of 0.03125 is ignored and one of 0.0625 is taken, in both directions. The second row
  // shows what is compared: 8.0625 is only 0.03125 away from the ignored 8.03125, but 0.0625 away
  // from 8, the last length passed on. Comparing with the previous call instead would let slow
  // drift go unnoticed.
  struct Case {
    float z;
    float lifetime;
  } cases[] = {{8.03125f, 0.5f}, {8.0625f, 8.0625f / 16}, {8.09375f, 8.0625f / 16}, {8.0f, 0.5f}};
  for (const auto& c : cases) {
    line->SetTarget({0, -1, c.z});
    EXPECT_EQ(particles->main().startLifetime.constant, c.lifetime) << c.z << ": against the last update's length";
  }

  // The end becomes (0, 1, 4) after the lift, so the length is the root of 1 + 16. Reading the
  // target position takes the lift off again.
  line->set_TargetPos({0, 0, 4});
  EXPECT_FLOAT_EQ(line->beamLength, std::sqrt(17.0f)) << "lifted by fixY";
  EXPECT_THAT(line->TargetPos(), Near3(Vector3(0, 0, 4), 1e-5f));
  line->srcFixY = 0.5f;
  line->set_SrcPos({1, 1, 1});
  EXPECT_EQ(lineObject->transform()->position(), Vector3(1, 1.5f, 1));
}

// --- beams

TEST_F(BeamsTest, RepeatedBeamsOnAPairKeepOneLineThatWidensUpToItsMaximum) {
  Transform* enemy = Enemy({0, 0, 6});
  Aim(kMuzzleId, Muzzle(), 40, enemy);
  auto asset = Asset(BulletType::Beam, 30);
  Beam first(unit, asset.get(), 100000, {0, 2, 0}, 0);
  FxBeam* line = first.Line();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(first.transform(), line->transform());
  EXPECT_EQ(line->Target(), enemy);
  EXPECT_EQ(line->fixY, 1.0f) << "half the target's height";
  EXPECT_FLOAT_EQ(Width(line), 0.04f);
  // The width runs from 0.04 to 0.25, a range of 0.21, and randomX 30 adds 30 percent of that
  // range, 0.063, per repeat. The fourth repeat would give 0.292 and is held at 0.25.
  const float widths[] = {0.04f + 0.21f * 0.3f, 0.04f + 0.21f * 0.6f, 0.04f + 0.21f * 0.9f, 0.25f, 0.25f};
  for (float w : widths) {
    // Ageing the line before each repeat makes the check for a zero age meaningful: without a
    // refresh it would read 0.25.
    Frame(0.25f);
    Beam again(unit, asset.get(), 100000, {0, 2, 0}, 0);
    EXPECT_EQ(again.Line(), line);
    EXPECT_FLOAT_EQ(Width(line), w);
    EXPECT_EQ(BeamMgr::Ins().Count(), 1u);
    EXPECT_EQ(BeamMgr::Ins().Find("1_40")->curTime, 0.0f) << "refreshed";
  }
  first.Update(0.125f);
  EXPECT_TRUE(first.IsFinish()) << "a beam is finished at its first update; its line lives on";

  // Two seconds after the last refresh the line goes back to its pool.
  for (int i = 0; i < 7; ++i) Frame(0.25f);
  // Seven frames make an age of 1.75 s. The eighth brings it to exactly 2 s, and reaching the
  // lifetime is enough to remove the line.
  EXPECT_NE(BeamMgr::Ins().Find("1_40"), nullptr);
  Frame(0.25f);
  EXPECT_EQ(BeamMgr::Ins().Find("1_40"), nullptr);
  // The line can still be read here because the pool switches its object off instead of destroying
  // it.
  EXPECT_FALSE(line->gameObject()->activeSelf());
  EXPECT_EQ(line->Target(), nullptr) << "its disable step let go of both ends";
}

TEST_F(BeamsTest, ABeamTurningToANewTargetBendsItsLineOver) {
  Transform* a = Enemy({0, 0, 6});
  Transform* b = Enemy({4, 0, 6});
  auto asset = Asset(BulletType::Beam, 50);
  Aim(kMuzzleId, Muzzle(), 40, a);
  Beam first(unit, asset.get(), 100000, {}, 0);
  // This repeat lifts the width to 0.04 + 0.5 * 0.21 = 0.145, so that the return to 0.04 after the
  // bend can be seen.
  Beam wider(unit, asset.get(), 100000, {}, 0);
  FxBeam* line = first.Line();
  EXPECT_FLOAT_EQ(Width(line), 0.145f);
  Aim(kMuzzleId, Muzzle(), 41, b);
  // There is no 1_41 yet, but source 1 already has a line to 40. That line is moved to the new key
  // and takes the new target and lift, half of 4, instead of a second line being added.
  Beam bent(unit, asset.get(), 100000, {0, 4, 0}, 0);
  EXPECT_EQ(bent.Line(), line);
  EXPECT_EQ(BeamMgr::Ins().Count(), 1u);
  EXPECT_EQ(BeamMgr::Ins().Find("1_40"), nullptr);
  ASSERT_NE(BeamMgr::Ins().Find("1_41"), nullptr);
  EXPECT_EQ(line->targetID, 41);
  EXPECT_EQ(line->Target(), b);
  EXPECT_EQ(line->fixY, 2.0f);
  EXPECT_FLOAT_EQ(Width(line), 0.04f) << "narrowest again";
}

TEST_F(BeamsTest, BendingOntoAPairThatHasALineAlreadyKeepsEveryKeyOnce) {
  Transform* a = Enemy({0, 0, 6});
  Transform* b = Enemy({4, 0, 6});
  Vorn::Skill::TargetWithID from{kMuzzleId, Muzzle()}, toA{40, a}, toB{41, b};
  // Both lines are added to the registry directly, because building a second Beam from the same
  // source would bend the first line over and never leave two.
  FxBeam* first = BeamMgr::Ins().Add(from, toA, Pooled(kRay), 0, 2);
  FxBeam* second = BeamMgr::Ins().Add(from, toB, Pooled(kRay), 0, 2);
  ASSERT_NE(first, second);
  FxBeam* found = nullptr;
  // The first line of the source comes first in the registry: it is bent over to b.
  ASSERT_TRUE(BeamMgr::Ins().ResetSrcToTarget(from, toB, 0, 0, found));
  EXPECT_EQ(found, first);
  // Key 1_41 was held by the second line when the first moved onto it. The first takes over the
  // entry, so two entries become one, and the second must be switched off because no entry is left
  // to age it.
  EXPECT_EQ(BeamMgr::Ins().Count(), 1u);
  EXPECT_EQ(BeamMgr::Ins().Find("1_41")->fxBeam.get(), first);
  EXPECT_FALSE(second->gameObject()->activeSelf()) << "the line it replaced went back to its pool";
}

TEST_F(BeamsTest, ALightningBackAlongABeamReusesItsLineAndRefreshesIt) {
  Transform* enemy = Enemy({0, 0, 6});
  Aim(kMuzzleId, Muzzle(), 40, enemy);
  auto beamAsset = Asset(BulletType::Beam);
  Beam beam(unit, beamAsset.get(), 100000, {}, 0);
  // Gives the line an age of 0.25 s, so the zero found below can come only from the lightning's
  // refresh.
  Frame(0.25f);
  Aim(40, enemy, kMuzzleId, Muzzle());
  auto flash = Asset(BulletType::Lightning);
  Lightning back(unit, flash.get(), 100000, {}, 0);
  // The lightning runs from 40 to 1, yet it finds the entry stored as 1_40. A lookup in its own
  // direction alone would have added a second line under 40_1.
  EXPECT_EQ(back.transform(), beam.transform());
  EXPECT_EQ(BeamMgr::Ins().Count(), 1u);
  EXPECT_EQ(BeamMgr::Ins().Find("1_40")->curTime, 0.0f);
  EXPECT_EQ(BeamMgr::Ins().Find("1_40")->time, 2.0f) << "the beam's lifetime stays";
}

TEST_F(BeamsTest, ALightningFlashesForItsTimeAndHitsAtItsFirstUpdate) {
  // The distance of 50 rules out travel time as the reason for the hit at the first update.
  Transform* enemy = Enemy({0, 0, 50});
  Aim(kMuzzleId, Muzzle(), 40, enemy);
  auto asset = Asset(BulletType::Lightning);
  asset->hit = Engine::AssetReference(kSpark);
  Lightning flash(unit, asset.get(), 100000, {0, 2, 0}, 0);
  ASSERT_NE(flash.transform(), nullptr);
  EXPECT_EQ(BeamMgr::Ins().Find("1_40")->time, 0.2f) << "randomX 0: 0.2 s";
  flash.Update(0.125f);
  EXPECT_TRUE(flash.IsFinish()) << "far away, still at the first update";
  ASSERT_EQ(Spawned("Spark").size(), 1u);
  EXPECT_EQ(Spawned("Spark")[0].at, Vector3(0, 1, 50)) << "lifted by half the target's height";
  EXPECT_EQ(Spawned("Spark")[0].go->GetComponent<AutoRemoveEffect>()->target.get(), enemy) << "and following it";
  // Removing the bullet leaves its line in the registry, which ends it by age: at 0.125 s it is
  // still there, and at 0.25 s it is past 0.2.
  flash.Remove();
  Frame(0.125f);
  EXPECT_NE(BeamMgr::Ins().Find("1_40"), nullptr);
  Frame(0.125f);
  EXPECT_EQ(BeamMgr::Ins().Find("1_40"), nullptr);

  unit->ClearTargets();
  auto lone = Asset(BulletType::Lightning);
  Lightning alone(unit, lone.get(), 100000, {}, 0);
  EXPECT_TRUE(alone.IsFinish()) << "without both entries";
}

TEST_F(BeamsTest, ABeamGoesAtOnceWithItsMarkerWhenItsTargetOrItsSourceUnitLeaves) {
  auto asset = Asset(BulletType::Beam);
  asset->hit = Engine::AssetReference(kSpark);
  // The first pass raises the leave event on the enemy, the second on the gunner. Either end must
  // take down the line and the marker, although the marker follows only the target.
  for (bool targetLeaves : {true, false}) {
    SCOPED_TRACE(targetLeaves);
    Transform* enemy = Enemy({targetLeaves ? 0.0f : 20.0f, 0, 6});
    Aim(kMuzzleId, Muzzle(), 40, enemy);
    Beam beam(unit, asset.get(), 100000, {0, 2, 0}, 0);
    GameObject* marker = beam.HitObject();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetComponent<AutoRemoveEffect>()->target.get(), enemy);
    FxBeam* line = beam.Line();
    EXPECT_EQ(line->bindSrc.get(), unit->gameObject()) << "the source is a muzzle: the unit binds it";
    (targetLeaves ? enemy : unit->transform())->GetComponent<RemovableUnit>()->Raise();
    EXPECT_EQ(BeamMgr::Ins().Count(), 0u);
    EXPECT_FALSE(line->gameObject()->activeSelf());
    EXPECT_FALSE(marker->activeSelf()) << "the marker went with it";
    // In the second pass the enemy never left, so its handlers can be gone only because the line
    // removed them. Handlers left behind would act on a pooled line that may already serve another
    // pair.
    EXPECT_TRUE(enemy->GetComponent<RemovableUnit>()->handlers.empty()) << "the pooled line took its handlers off";
  }
}

TEST_F(BeamsTest, ABeamsMarkerFollowsItsTargetForAtMostTwoPointOneSeconds) {
  auto asset = Asset(BulletType::Beam);
  asset->hit = Engine::AssetReference(kSpark);  // its own length is 7 s
  Transform* enemy = Enemy({0, 0, 6});
  Aim(kMuzzleId, Muzzle(), 40, enemy);
  Beam beam(unit, asset.get(), 100000, {0, 2, 0}, 0);
  GameObject* marker = beam.HitObject();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(Spawned("Spark")[0].at, Vector3(0, 1, 6)) << "lifted by half the target's height";
  // Only the target moves; the marker keeps its lift of 1 and so lands at (1, 1, 6).
  enemy->set_position({1, 0, 6});
  Frame(0.25f);
  EXPECT_EQ(marker->transform()->position(), Vector3(1, 1, 6)) << "following the target";
  for (int i = 0; i < 7; ++i) Frame(0.25f);
  // Eight frames make 2 s, when the line itself expires, yet the marker is still shown. Expiry by
  // age does not take the marker along, unlike a unit leaving. The next frame reaches 2.25 s and
  // passes the marker's own limit.
  EXPECT_TRUE(marker->activeSelf());
  Frame(0.25f);
  EXPECT_FALSE(marker->activeSelf()) << "given back after 2.1 s";
}

TEST_F(BeamsTest, AMarkerThatEndedAndWasReusedIsNotTakenByTheLeavingUnit) {
  auto asset = Asset(BulletType::Beam);
  asset->hit = Engine::AssetReference(kSpark);
  Transform* enemy = Enemy({0, 0, 6});
  Transform* other = Enemy({30, 0, 6});
  Aim(kMuzzleId, Muzzle(), 40, enemy);
  Beam beam(unit, asset.get(), 100000, {0, 2, 0}, 0);
  GameObject* marker = beam.HitObject();
  ASSERT_NE(marker, nullptr);
  TransformUtility::Remove(marker);  // its own length ran out
  ASSERT_FALSE(marker->activeSelf());
  // The pool hands the same object out again for someone else's hit.
  GameObject* reused = marker;
  reused->transform()->SetParent(nullptr);
  reused->SetActive(true);
  reused->GetComponent<AutoRemoveEffect>()->target = other;
  enemy->GetComponent<RemovableUnit>()->Raise();
  EXPECT_EQ(BeamMgr::Ins().Count(), 0u) << "the line still goes";
  EXPECT_TRUE(reused->activeSelf()) << "the marker shows someone else's hit now";
}

// --- ray lights

TEST_F(BeamsTest, ARayLightsHeadReachesTheTargetThenItsTailRetracts) {
  // The enemy is level with the muzzle, so the ray runs straight along z for 5 units. At 10 units
  // a second that takes four updates of 0.125 s, with the head at 1.25, 2.5, 3.75 and 5.
  Transform* enemy = Enemy({0, 1, 5});
  Aim(kMuzzleId, Muzzle(), 40, enemy);
  auto asset = Asset(BulletType::RayLight);
  asset->hit = Engine::AssetReference(kSpark);
  RayLight ray(unit, asset.get(), 100000, {}, 0);
  ASSERT_TRUE(ray.InFlight());
  FxBeam* line = ray.Ray();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->beamLength, 0.0f) << "a line of length 0 at the source";
  ray.Update(0.125f);
  EXPECT_THAT(line->TargetPos(), Near3(Vector3(0, 1, 1.25f), 1e-4f)) << "10 units a second";
  ray.Update(0.125f);
  ray.Update(0.125f);
  EXPECT_TRUE(ray.InFlight());
  ray.Update(0.125f);
  EXPECT_FALSE(ray.InFlight()) << "arrived after 0.5 s";
  EXPECT_EQ(ray.Tails(), 1u);
  ASSERT_EQ(Spawned("Spark").size(), 1u);
  EXPECT_EQ(Spawned("Spark")[0].at, Vector3(0, 1, 5)) << "at the target, not lifted";
  // Kept before the tail ends, so the test can check the object after the ray has let go of its
  // line.
  GameObject* lineObject = line->gameObject();
  // The tail has its own time: 0.125 s is short of 0.2 and 0.25 s is past it. The ray counts as
  // finished only when the head has arrived and no tail is left.
  ray.Update(0.125f);
  EXPECT_TRUE(lineObject->activeSelf());
  ray.Update(0.125f);
  EXPECT_EQ(ray.Tails(), 0u) << "0.2 s later the line is gone";
  EXPECT_FALSE(lineObject->activeSelf());
  EXPECT_TRUE(ray.IsFinish());
}

TEST_F(BeamsTest, ARayLightWhoseTargetLeavesInFlightGetsNoHit) {
  Transform* enemy = Enemy({0, 1, 5});
  Aim(kMuzzleId, Muzzle(), 40, enemy);
  auto asset = Asset(BulletType::RayLight);
  asset->hit = Engine::AssetReference(kSpark);
  RayLight ray(unit, asset.get(), 100000, {}, 0);
  ray.Update(0.125f);
  // The head has covered 1.25 of the 5 units when the target leaves. The flight still takes its
  // full four updates, but nothing may be spawned at the departed unit or parented to it.
  enemy->GetComponent<RemovableUnit>()->Raise();
  EXPECT_TRUE(enemy->GetComponent<RemovableUnit>()->handlers.empty());
  for (int i = 0; i < 3; ++i) ray.Update(0.125f);
  EXPECT_FALSE(ray.InFlight());
  EXPECT_EQ(ray.Tails(), 1u) << "it retracts as usual";
  EXPECT_TRUE(Spawned("Spark").empty());
  EXPECT_EQ(enemy->childCount(), 0);
  // Drops the tail at once, without waiting out its 0.2 s.
  ray.Remove();
  EXPECT_EQ(ray.Tails(), 0u);
}

}  // namespace
