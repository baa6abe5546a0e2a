// Moving projectiles: each kind's motion law (with frame times exact in binary), hits and
// misses, the lock marker and the effects of the hit, a target taken off the field mid-flight,
// the bomb with the duplicate filter, and the projectile animation player.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "SkillFixture.h"
#include "battle/AnimatedMeshAnimator.h"
#include "battle/MaterialPropertyBlockController.h"
#include "engine/SceneFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/random/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/Attachable.h"
#include "skill/Bomb.h"
#include "skill/BulletAnimationPlayer.h"
#include "skill/BulletAsset.h"
#include "skill/Circle.h"
#include "skill/IRemove.h"
#include "skill/Missile.h"
#include "skill/MoveBezier.h"
#include "skill/MoveForward.h"
#include "skill/MoveParabola.h"
#include "skill/MoveToTarget.h"

namespace {

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;
using EngineTest::Near3;
using Vorn::Skill::BulletAsset;
using Vorn::Skill::BulletType;
using namespace Vorn::Skill::Bullet;

// Keys of the pooled prefabs. Asset uses the arrow as the projectile and the spark as its hit
// effect, so counting spawns named "Spark" counts hits. The tests add the flash and the marker
// where they need them.
constexpr const char* kSpark = "e1000000000000000000000000000001";
constexpr const char* kFlash = "e1000000000000000000000000000002";
constexpr const char* kMarker = "e1000000000000000000000000000003";
constexpr const char* kArrow = "e1000000000000000000000000000006";

// A firing unit whose projectiles start along the muzzle.
class RotatingUnit : public Attachable {
 public:
  bool canRotate() const override { return true; }
};

// Holds two firing units that differ only in canRotate, which decides whether a projectile starts
// along the muzzle or towards its aim point, and one muzzle at the origin facing along z.
class ProjectilesTest : public SkillFixture {
 protected:
  void SetUp() override {
    SkillFixture::SetUp();
    // A fixed seed makes the random draws the same on every run.
    Engine::Random::InitState(3);
    EffectMgr::Ins();
    for (const char* guid : {kSpark, kFlash, kMarker, kArrow}) Pooled(guid);
    SpyOnSpawns();
    GameObject* unitObject = GameObject::Create("gunner");
    unit = unitObject->AddComponent<RotatingUnit>();
    GameObject* still = GameObject::Create("still");
    stillUnit = still->AddComponent<Attachable>();
    muzzle = GameObject::Create("muzzle")->transform();
  }

  // The speed is left at the asset's default of 10, and the distances and times worked out in the
  // tests rest on it. The caller must keep the asset alive while a projectile made from it flies,
  // as projectiles are given a bare pointer.
  std::unique_ptr<BulletAsset> Asset(BulletType type) {
    auto asset = std::make_unique<BulletAsset>();
    asset->bulletType = type;
    asset->bullet = Engine::AssetReference(kArrow);
    asset->hit = Engine::AssetReference(kSpark);
    return asset;
  }
  // With removable set, the target gets the component whose Raise reports it as taken off the
  // field. Without it a target can be moved but cannot leave.
  Transform* Target(Vector3 at, bool removable = false) {
    GameObject* go = GameObject::Create("target");
    go->transform()->set_position(at);
    if (removable) go->AddComponent<RemovableUnit>();
    return go->transform();
  }
  // Stops as soon as the projectile finishes, so a frame count larger than needed is harmless and
  // Update is not called on a finished one. Tests that check the exact frame pass exact counts.
  static void Fly(IBullet& b, float dt, int frames) {
    for (int i = 0; i < frames && !b.IsFinish(); ++i) b.Update(dt);
  }

  RotatingUnit* unit = nullptr;
  Attachable* stillUnit = nullptr;
  Transform* muzzle = nullptr;
};

// --- construction and the straight flight

TEST_F(ProjectilesTest, ProjectilesStartAtTheMuzzleFacingItOrTheAimPoint) {
  auto asset = Asset(BulletType::MoveForward);
  muzzle->set_localScale({2, 2, 2});
  // Without a target the point (10, 0, 0) is the aim, at right angles to the muzzle. That way the
  // two units' start directions cannot be confused.
  MoveForward along(unit, muzzle, asset.get(), nullptr, {10, 0, 0}, 100000, {}, {}, 1);
  EXPECT_THAT(along.transform()->forward(), Near3(Vector3::forward, 1e-5f)) << "a unit that rotates: the muzzle's";
  EXPECT_EQ(along.transform()->localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(along.speed, 10.0f);
  MoveForward aimed(stillUnit, muzzle, asset.get(), nullptr, {10, 0, 0}, 100000, {}, {}, 1);
  EXPECT_THAT(aimed.transform()->forward(), Near3(Vector3::right, 1e-5f)) << "one that does not: the aim point";

  // With a template to place, a missing muzzle is an error. The same null muzzle is accepted below
  // once the asset's bullet reference is empty.
  EXPECT_THROW(MoveForward(unit, nullptr, asset.get(), nullptr, {}, 1, {}, {}, 1), std::runtime_error);
  asset->bullet = Engine::AssetReference();
  MoveForward empty(unit, nullptr, asset.get(), nullptr, {}, 1, {}, {}, 1);
  EXPECT_TRUE(empty.IsFinish()) << "no template: finished at once, before the muzzle is asked for";
  EXPECT_EQ(empty.transform(), nullptr);
}

TEST_F(ProjectilesTest, MoveForwardHitsOnlyWithinHalfAUnitOnTheGround) {
  auto asset = Asset(BulletType::MoveForward);
  asset->lockEffect = Engine::AssetReference(kMarker);
  // The target stands this far to the side of the flight line. The shot ends level with it in z,
  // so this is also the whole distance on the ground, one case on each side of the half unit.
  struct Case {
    float side;
    bool hits;
  } cases[] = {{0.4f, true}, {0.6f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    // Each pass looks at the first marker spawned, so the records of the previous pass have to go.
    spawned.clear();
    // Eight frames of 0.125 s: seven moves of 1.25 units, then the time is up.
    Transform* target = Target({c.side, 5, 8.75f});
    MoveForward shot(unit, muzzle, asset.get(), target, {}, 100000, {}, Vector3::forward, 1);
    // The lock is set apart from the constructor and spawns the marker at the target. A hit hides
    // it again.
    shot.SetLock(target, asset->LockEffect());
    Fly(shot, 0.125f, 7);
    EXPECT_FALSE(shot.IsFinish());
    // Compared exactly: 10 units a second for 0.125 s is 1.25, and seven of those make 8.75, all
    // of them exact in binary.
    EXPECT_EQ(shot.transform()->position(), Vector3(0, 0, 8.75f));
    // The eighth frame uses up the one second and only settles the hit, without a further move.
    Fly(shot, 0.125f, 1);
    EXPECT_TRUE(shot.IsFinish());
    EXPECT_EQ(Spawned("Spark").size(), c.hits ? 1u : 0u) << "the height does not count";
    EXPECT_EQ(Spawned("Marker")[0].go->activeSelf(), !c.hits) << "a miss leaves the lock marker";
    // Gives the projectile object back, after which the shot no longer has a transform.
    shot.Remove();
    EXPECT_EQ(shot.transform(), nullptr);
  }
}

// --- steering

TEST_F(ProjectilesTest, MoveToTargetLocksOnAndArrivesWhenItsTimeRunsOut) {
  auto asset = Asset(BulletType::MoveToTarget);
  Transform* target = Target({0, 0, 10});
  // A duration of 0 lets the distance and the speed give the time: 10 units at 10 a second make 1
  // s.
  MoveToTarget shot(stillUnit, muzzle, asset.get(), target, {}, 100000, {}, 0);
  shot.Init();
  Fly(shot, 0.125f, 1);
  // The first frame leaves 0.875 s for the 10 units, hence about 11.43 a second. Seven moves of
  // 0.125 s at that speed cover exactly the 10 units, and the eighth frame finds the time used up.
  EXPECT_NEAR(shot.speed, 10 / 0.875f, 1e-4f) << "locked at once: the rest of the way in the time left";
  Fly(shot, 0.125f, 6);
  EXPECT_FALSE(shot.IsFinish());
  EXPECT_THAT(shot.transform()->position(), Near3(Vector3(0, 0, 10), 1e-4f));
  Fly(shot, 0.125f, 1);
  EXPECT_TRUE(shot.IsFinish());
  ASSERT_EQ(Spawned("Spark").size(), 1u);
  EXPECT_THAT(Spawned("Spark")[0].at, Near3(Vector3(0, 0, 10), 1e-4f)) << "at the projectile";
}

TEST_F(ProjectilesTest, MoveToTargetWithAnOffsetFliesToTheFiringPositionPlusTheOffset) {
  auto asset = Asset(BulletType::MoveToTarget);
  asset->offset = {2, 0, 0};
  Transform* target = Target({0, 0, 10});
  MoveToTarget shot(stillUnit, muzzle, asset.get(), target, {}, 100000, {0, 4, 0}, 1);
  shot.Init();
  // Moved after Init, when the firing position is already fixed. A shot that still followed its
  // target would end near x = -5.
  target->set_position({-5, 0, 3});
  Fly(shot, 0.125f, 20);
  EXPECT_TRUE(shot.IsFinish());
  // The tolerance of a quarter unit allows for stopping just short of the end. The y of 0 also
  // shows that the (0, 4, 0) passed in does not lift the end of an offset shot.
  EXPECT_THAT(shot.transform()->position(), Near3(Vector3(2, 0, 10), 0.25f)) << "the target's move is ignored";
  ASSERT_EQ(Spawned("Spark").size(), 1u);
  EXPECT_EQ(Spawned("Spark")[0].at, Vector3(0, 0, 10)) << "the hit is at the firing position";
}

// --- curves

TEST_F(ProjectilesTest, MoveBezierSteersAtNearTargetsAndFollowsItsCurveOtherwise) {
  auto asset = Asset(BulletType::MoveBezier);
  // The limit is measured on the ground and includes 2. This point is about 3.6 units away in
  // space, but its height of 3 does not count; the next one lies at 2.01 and gets a curve.
  MoveBezier near(stillUnit, muzzle, asset.get(), nullptr, {0, 3, 2}, 100000, {}, 1);
  near.Init();
  EXPECT_TRUE(near.SteeredMode()) << "2 units away on the ground";
  MoveBezier far(stillUnit, muzzle, asset.get(), nullptr, {0, 0, 2.01f}, 100000, {}, 1);
  far.Init();
  EXPECT_FALSE(far.SteeredMode());
  EXPECT_THAT(far.ControlPoint0(), Near3(Vector3::forward, 1e-5f)) << "one unit ahead";

  asset->randomY = 2;
  Transform* target = Target({0, 0, 8});
  MoveBezier shot(stillUnit, muzzle, asset.get(), target, {}, 100000, {0, 2, 0}, 1);
  shot.Init();
  // The second control point lies halfway to the target, at 4 of 8 units, and is raised by a
  // random amount between 0 and randomY. Only the bounds of that height can be checked.
  EXPECT_EQ(shot.ControlPoint1().z, 4.0f);
  EXPECT_GE(shot.ControlPoint1().y, 0.0f);
  EXPECT_LE(shot.ControlPoint1().y, 2.0f);
  Fly(shot, 0.125f, 4);
  EXPECT_GT(shot.transform()->position().z, 0.5f);
  // Moving the target at half time shows that the curve's end is taken from it on each step and
  // not fixed by Init.
  target->set_position({2, 0, 8});
  Fly(shot, 0.125f, 4);
  EXPECT_FALSE(shot.IsFinish());
  EXPECT_THAT(shot.transform()->position(), Near3(Vector3(2, 1, 8), 1e-4f)) << "the lifted end, re-bent each step";
  // All eight frames of 0.125 s move this shot, so it reaches the end first and finishes on the
  // ninth. The straight shot above already finishes on its eighth.
  Fly(shot, 0.125f, 1);
  EXPECT_TRUE(shot.IsFinish());
  ASSERT_EQ(Spawned("Spark").size(), 1u);
  EXPECT_EQ(Spawned("Spark")[0].at, Vector3(2, 0, 8)) << "the hit at the target, without the lift";
}

TEST_F(ProjectilesTest, CircleTakesAUTurnToTargetsBehindAndSteersAtTargetsAhead) {
  auto asset = Asset(BulletType::Circle);
  const float rad = 89 * 3.14159265f / 180;
  // The aim point is 10 units away, turned 89 degrees from the muzzle's forward. It falls just
  // inside the limit, since 90 degrees already counts as behind.
  Circle ahead(unit, muzzle, asset.get(), nullptr, {10 * std::sin(rad), 0, 10 * std::cos(rad)}, 100000, {}, 1);
  ahead.Init();
  EXPECT_TRUE(ahead.SteeredMode()) << "89 degrees: ahead";
  Circle side(unit, muzzle, asset.get(), nullptr, {10, 0, 0}, 100000, {}, 1);
  side.Init();
  EXPECT_FALSE(side.SteeredMode()) << "90 degrees: behind";
  EXPECT_THAT(side.ControlPoint0(), Near3(Vector3(0, 0, 1.5f), 1e-5f));
  // The turn may go to the left or to the right, so only the size of the sideways step is
  // compared.
  EXPECT_NEAR(std::fabs(side.ControlPoint1().x), 6.0f, 1e-5f) << "six units to one side";
  EXPECT_NEAR(side.ControlPoint1().z, 0.0f, 1e-5f);
  // Eight frames make up the second of flight and the ninth finishes it, as on the Bezier curve.
  Fly(side, 0.125f, 9);
  EXPECT_TRUE(side.IsFinish());
  EXPECT_EQ(Spawned("Spark").size(), 1u);
}

// --- arcs and drops

TEST_F(ProjectilesTest, MoveParabolaLandsAtTheAimPointAfterItsTime) {
  auto asset = Asset(BulletType::MoveParabola);
  // For a parabola randomY is the launch angle in degrees.
  asset->randomY = 45;
  MoveParabola shot(stillUnit, muzzle, asset.get(), nullptr, {10, 0, 0}, 100000, {}, 2);
  shot.Init();
  // The time is given, so everything else follows from it. 10 units in 2 s need 5 a second along
  // the ground; at 45 degrees that makes a launch speed of 5 / cos 45 = 7.07 and a climb of 5. To
  // be down again after 2 s, gravity must be 2 * 5 / 2 = 5.
  EXPECT_NEAR(shot.HorizontalSpeed(), 5.0f, 1e-5f);
  EXPECT_NEAR(shot.speed, 7.0710678f, 1e-4f);
  EXPECT_NEAR(shot.VerticalSpeed(), 5.0f, 1e-4f);
  EXPECT_NEAR(shot.FlightGravity(), 5.0f, 1e-4f);
  Fly(shot, 0.125f, 8);
  // After 1 s the shot is halfway, and its height is 5 * 1 - 5 * 1 / 2 = 2.5.
  EXPECT_THAT(shot.transform()->position(), Near3(Vector3(5, 2.5f, 0), 1e-4f)) << "the top of the arc";
  Fly(shot, 0.125f, 8);
  EXPECT_FALSE(shot.IsFinish());
  EXPECT_THAT(shot.transform()->position(), Near3(Vector3(10, 0, 0), 1e-4f));
  Fly(shot, 0.125f, 1);
  EXPECT_TRUE(shot.IsFinish());
  EXPECT_EQ(Spawned("Spark").size(), 1u);

  MoveParabola bySpeed(stillUnit, muzzle, asset.get(), nullptr, {10, 0, 0}, 100000, {}, 0);
  bySpeed.Init();
  // Without a time the default speed of 10 is the launch speed. Its share along the ground is 7.07
  // a second, so 10 units take about 1.41 s.
  EXPECT_NEAR(bySpeed.Duration(), 10 / (10 * std::cos(3.14159265f / 4)), 1e-4f) << "the speed gives the time";
}

TEST_F(ProjectilesTest, ALandedParabolaStaysOnTheGroundAndPlaysItsEndAction) {
  GameObject* ground = GameObject::Create("ground");
  // The landing looks for ground on this layer only, so the layer must be set for the plane to be
  // found.
  ground->set_layer(Engine::LayerMask::NameToLayer("Plane"));
  ground->transform()->set_position({0, -1, 0});
  ground->AddComponent<Engine::PlaneCollider>();
  GameObject* wall = GameObject::Create("not ground");  // on another layer: not seen
  // This plane is higher than the ground. If the layer were ignored, the shot would come to rest
  // at 0.5 instead of -1.
  wall->transform()->set_position({0, 0.5f, 0});
  wall->AddComponent<Engine::PlaneCollider>();

  auto asset = Asset(BulletType::MoveParabola);
  // Keeps the landed projectile in the scene instead of giving it back when it is removed.
  asset->autoRemove = false;
  asset->randomY = 45;
  MoveParabola shot(stillUnit, muzzle, asset.get(), nullptr, {10, 0, 0}, 100000, {}, 2);
  auto* player = shot.transform()->gameObject()->AddComponent<BulletAnimationPlayer>();
  player->endAction = "land";
  shot.Init();
  // The flight ends on the seventeenth frame; Fly leaves the other three out.
  Fly(shot, 0.125f, 20);
  ASSERT_TRUE(shot.IsFinish());
  // Taken before Remove, since a removed shot cannot be relied on to still know its object.
  GameObject* landed = shot.transform()->gameObject();
  shot.Remove();
  EXPECT_EQ(landed->transform()->position(), Vector3(10, -1, 0)) << "laid on the ground";
  EXPECT_TRUE(landed->activeInHierarchy()) << "it stays in the scene";
  // The player was told of the landing by the shot; the test does not call OnFlyEnd itself.
  EXPECT_TRUE(player->end());
}

TEST_F(ProjectilesTest, MissileDropsFromItsHeightOntoTheAimPoint) {
  auto asset = Asset(BulletType::Missile);
  // For a missile randomX is the height above the aim point at which it starts.
  asset->randomX = 8;
  Missile quick(stillUnit, muzzle, asset.get(), nullptr, {3, 0, 4}, 100000, {}, 0.1f);
  // The 0.1 s asked for is raised to the minimum, and the speed follows from it: 8 units in 0.2 s
  // make 40 a second.
  EXPECT_EQ(quick.Duration(), 0.2f) << "at least 0.2 s";
  EXPECT_EQ(quick.speed, 40.0f);

  Missile shot(stillUnit, muzzle, asset.get(), nullptr, {3, 0, 4}, 100000, {}, 0.5f);
  shot.Init();
  EXPECT_EQ(shot.transform()->position(), Vector3(3, 8, 4));
  // 8 units in 0.5 s are 16 a second or 2 a frame, so four frames bring it exactly to the ground,
  // and the hit comes with the fifth.
  Fly(shot, 0.125f, 4);
  EXPECT_FALSE(shot.IsFinish());
  EXPECT_EQ(shot.transform()->position(), Vector3(3, 0, 4));
  Fly(shot, 0.125f, 1);
  EXPECT_TRUE(shot.IsFinish());
  ASSERT_EQ(Spawned("Spark").size(), 1u);
  EXPECT_EQ(Spawned("Spark")[0].at, Vector3(3, 0, 4));

  // A time of 0 is not lifted to the 0.2 s minimum flight; with no target either, the shot is over
  // at once.
  Missile now(stillUnit, muzzle, asset.get(), nullptr, {3, 0, 4}, 100000, {}, 0);
  now.Init();
  Fly(now, 0.125f, 1);
  EXPECT_TRUE(now.IsFinish()) << "neither a time nor a target: it hits at its first update";
}

// --- the target leaves

TEST_F(ProjectilesTest, ATargetTakenOffTheFieldMidFlightTurnsTheShotToItsLastPosition) {
  auto asset = Asset(BulletType::MoveToTarget);
  asset->lockEffect = Engine::AssetReference(kMarker);
  Pooled(kMarker);
  Transform* target = Target({0, 0, 5}, true);
  auto* removable = target->GetComponent<RemovableUnit>();
  MoveToTarget shot(stillUnit, muzzle, asset.get(), target, {}, 100000, {}, 0);
  shot.SetLock(target, asset->LockEffect());
  shot.SetEmptyEffect(Pooled(kFlash));
  shot.Init();
  Fly(shot, 0.125f, 1);
  // The target moves once before it leaves and once after. Only the first move may count, so (0,
  // 0, 6) has to become the aim point and (9, 0, 9) must not show up anywhere.
  target->set_position({0, 0, 6});
  removable->Raise();
  EXPECT_FALSE(Spawned("Marker")[0].go->activeSelf()) << "the lock marker goes at once";
  EXPECT_EQ(shot.targetPos, Vector3(0, 0, 6));
  target->set_position({9, 0, 9});
  Fly(shot, 0.125f, 20);
  EXPECT_TRUE(shot.IsFinish());
  // Locked at 13.33 units a second with 0.375 s left: two more moves before the time is up.
  EXPECT_THAT(shot.transform()->position(), Near3(Vector3(0, 0, 5), 1e-3f)) << "flown on towards the last position";
  ASSERT_EQ(Spawned("Flash").size(), 1u) << "the empty-target effect plays at the aim point";
  EXPECT_EQ(Spawned("Flash")[0].at, Vector3(0, 0, 6));
  shot.Remove();
  removable->Raise();  // again, after the projectile finished
}

TEST_F(ProjectilesTest, TheGetHitEffectIsDetachedOnlyWhileItStillHangsOnThisTarget) {
  auto asset = Asset(BulletType::MoveToTarget);
  asset->getHit = Engine::AssetReference(kFlash);
  // What has become of the effect by the time the target leaves: it still hangs there, it went
  // back to its pool, or it was reused on another unit. In the last two cases it no longer belongs
  // to this shot and must be left alone.
  enum class Then { Stays, BackInItsPool, OnAnotherUnit };
  for (Then then : {Then::Stays, Then::BackInItsPool, Then::OnAnotherUnit}) {
    SCOPED_TRACE(static_cast<int>(then));
    spawned.clear();
    // Each case somewhere else, out of the duplicate filter's reach.
    const Vector3 at(20.0f * static_cast<float>(then), 0, 0);
    // The muzzle moves along with the target, so each case has the same flight of one unit, 20
    // units from the last.
    muzzle->set_position(at);
    Transform* target = Target(at + Vector3(0, 0, 1), true);
    MoveToTarget shot(stillUnit, muzzle, asset.get(), target, {}, 100000, {}, 0.125f);
    shot.Init();
    Fly(shot, 0.125f, 2);
    ASSERT_TRUE(shot.IsFinish());
    ASSERT_EQ(Spawned("Flash").size(), 1u);
    GameObject* stuck = Spawned("Flash")[0].go.get();
    ASSERT_EQ(stuck->transform()->parent(), target) << "the get-hit effect hangs on the target";
    Transform* other = Target({4, 0, 4});
    Transform* pool = nullptr;
    if (then == Then::BackInItsPool) {
      // Giving the effect back moves it under its pool, and that parent is what must survive the
      // Raise below.
      TransformUtility::Remove(stuck);
      pool = stuck->transform()->parent();
      ASSERT_NE(pool, target);
    } else if (then == Then::OnAnotherUnit) {
      stuck->transform()->SetParent(other);
    }
    target->GetComponent<RemovableUnit>()->Raise();
    // Only an effect that still hangs on the leaving target is cut loose and ends up without a
    // parent. The other two keep the parent they had.
    Transform* expected = then == Then::Stays ? nullptr : then == Then::BackInItsPool ? pool : other;
    EXPECT_EQ(stuck->transform()->parent(), expected);
    shot.Remove();
  }
}

// --- bombs

TEST_F(ProjectilesTest, ABombFollowsItsTargetAndExplodesWhenItIsRemoved) {
  auto asset = Asset(BulletType::Bomb);
  asset->getHit = Engine::AssetReference(kFlash);
  asset->layer = Vorn::Skill::EffectLayer::Bullet;
  Transform* target = Target({0, 0, 3}, true);
  // The (0, 2, 0) is the target's height and 0.5 the time to the explosion, which is four frames
  // of 0.125 s.
  Bomb bomb(stillUnit, asset.get(), target, {}, {0, 2, 0}, 0.5f, Vector3::forward);
  ASSERT_NE(bomb.transform(), nullptr);
  EXPECT_FALSE(bomb.transform()->gameObject()->activeSelf()) << "hidden until it explodes";
  // The bomb has no flight of its own, so it must take up the target's new place while it waits.
  // The explosion is expected at x = 1.
  target->set_position({1, 0, 3});
  Fly(bomb, 0.125f, 3);
  EXPECT_FALSE(bomb.IsFinish());
  Fly(bomb, 0.125f, 1);
  EXPECT_TRUE(bomb.IsFinish());
  EXPECT_EQ(Spawned("Spark").size(), 0u) << "nothing until the registry removes it";
  // Remove carries out the explosion. A finished bomb that is not removed shows neither its hit
  // nor its get-hit effect.
  bomb.Remove();
  ASSERT_EQ(Spawned("Spark").size(), 1u);
  EXPECT_EQ(Spawned("Spark")[0].at, Vector3(1, 0, 3));
  EXPECT_EQ(Spawned("Spark")[0].go->layer(), Engine::LayerMask::NameToLayer("Bullet")) << "the bomb's own layer";
  ASSERT_EQ(Spawned("Flash").size(), 1u);
  EXPECT_EQ(Spawned("Flash")[0].at, Vector3(1, 1, 3)) << "lifted by half the target's height";
  EXPECT_EQ(Spawned("Flash")[0].go->transform()->parent(), target);
  EXPECT_FALSE(Spawned("Arrow")[0].go->activeInHierarchy()) << "shown and given back at once (autoRemove)";

  // A second bomb on the same spot at once: the filter refuses its hit, so no get-hit either.
  Bomb again(stillUnit, asset.get(), target, {}, {0, 2, 0}, 0, Vector3::forward);
  Fly(again, 0.125f, 1);
  again.Remove();
  // The records were not cleared, so a count of 1 is still the first bomb's effect.
  EXPECT_EQ(Spawned("Spark").size(), 1u);
  EXPECT_EQ(Spawned("Flash").size(), 1u);
}

TEST_F(ProjectilesTest, ABombWhoseTargetLeavesExplodesWhereItLastWasAndLeavesNothingOnTheUnit) {
  auto asset = Asset(BulletType::Bomb);
  asset->getHit = Engine::AssetReference(kFlash);
  Transform* target = Target({0, 0, 3}, true);
  Bomb bomb(stillUnit, asset.get(), target, {}, {}, 0.25f, Vector3::forward);
  target->set_position({2, 0, 3});
  Fly(bomb, 0.125f, 1);
  // From here on the bomb has no target and keeps the last position, (2, 0, 3). The move to (7, 0,
  // 7) comes after that and must not carry the explosion along.
  target->GetComponent<RemovableUnit>()->Raise();
  target->set_position({7, 0, 7});
  Fly(bomb, 0.125f, 2);
  ASSERT_TRUE(bomb.IsFinish());
  bomb.Remove();
  ASSERT_EQ(Spawned("Spark").size(), 1u);
  EXPECT_EQ(Spawned("Spark")[0].at, Vector3(2, 0, 3));
  EXPECT_TRUE(Spawned("Flash").empty()) << "no target, no get-hit effect";
  // An effect hung on a unit that has left would go wherever that unit goes next, so no child may
  // be found on it.
  EXPECT_EQ(target->childCount(), 0);
}

// --- the projectile animation player

class BulletAnimationPlayerTest : public EngineTest::SceneFixture {
 protected:
  // Builds the object inactive and switches it on at the very end. The player starts its fly
  // action when it is enabled, so its fields, the clip table and the controller's states must be
  // in place by then.
  BulletAnimationPlayer* Projectile(bool planeShadow = true) {
    GameObject* go = GameObject::Create("animated");
    go->SetActive(false);
    go->AddComponent<Engine::MeshRenderer>();
    auto* table = go->AddComponent<AnimatedMeshAnimator>();
    auto* controller = go->AddComponent<MaterialPropertyBlockController>();
    // The two clips start at frames 0 and 16, so the _StartFrame value in the property block tells
    // which one is playing. The controller's states translate the player's "Fly" and "Land" into
    // these clip names.
    table->Setup({{"fly", 0, 15, 16, 0, true}, {"land", 16, 31, 16, 0, false}}, controller);
    controller->aniStates = {{"Fly", "fly", "", {}, {}}, {"Land", "land", "", {}, {}}};
    auto* player = go->AddComponent<BulletAnimationPlayer>();
    player->flyAction = "Fly";
    player->endAction = "Land";
    player->scale = 3;
    player->planeShadow = planeShadow;
    player->layer = Engine::LayerMask::GetMask("Plane");
    go->SetActive(true);
    return player;
  }
  // Returns a copy of the block as it is now, so it has to be called again after each change.
  static Engine::MaterialPropertyBlock Block(BulletAnimationPlayer* p) {
    return p->GetComponent<Engine::Renderer>()->propertyBlock();
  }
  // The plane is level at a height of 1: it is moved but not turned, so its normal points straight
  // up.
  void SlopedGround() {
    GameObject* ground = GameObject::Create("ground");
    ground->set_layer(Engine::LayerMask::NameToLayer("Plane"));
    ground->transform()->set_position({0, 1, 0});
    ground->AddComponent<Engine::PlaneCollider>();
  }
};

TEST_F(BulletAnimationPlayerTest, ItFliesInItsFlyStateTakesItsScaleAndLaysItsShadowOnceLanded) {
  SlopedGround();
  auto* player = Projectile();
  EXPECT_EQ(Block(player).GetFloat("_StartFrame"), 0) << "the fly state";
  // The starting value of the shadow plane, which stays until a landed projectile finds ground.
  // The tests below take an unchanged value as a sign that no shadow was laid.
  EXPECT_EQ(Block(player).GetVector("_ShadowPlane"), Engine::Vector4(0, -10, 0, 0.1f));
  EXPECT_EQ(player->transform()->localScale(), Vector3::one);
  Step(0.125f);
  EXPECT_EQ(player->transform()->localScale(), Vector3(3, 3, 3)) << "one frame after it was enabled";

  // Above the ground already, so the missing shadow in the next check is due to the flight and not
  // to a lack of ground.
  player->transform()->set_position({2, 3, 0});
  Step(0.125f);
  EXPECT_EQ(player->plane(), Engine::Vector4(0, -10, 0, 0.1f)) << "no shadow while it flies";
  player->OnFlyEnd();
  EXPECT_TRUE(player->end());
  EXPECT_EQ(Block(player).GetFloat("_StartFrame"), 16) << "the end state";
  Step(0.125f);
  // The last component comes from the projectile's position, not from the ground's: (0, 1, 0)
  // times (2, 3, 0) gives 3, while the plane itself lies at 1.
  EXPECT_EQ(player->plane(), Engine::Vector4(0, 1, 0, 3)) << "the ground's normal and n · position";
  EXPECT_EQ(player->GetComponent<MaterialPropertyBlockController>()->MaterialPropertyBlock().GetVector("_WorldPos"),
            Engine::Vector4(2, 3, 0, 0))
      << "written into the player's block, which it applies on its own steps";

  // Switching off and on is what a trip through the pool does to the object. It must clear the end
  // state, or the next flight would start as landed.
  player->gameObject()->SetActive(false);
  player->gameObject()->SetActive(true);
  EXPECT_FALSE(player->end()) << "a reused projectile flies again";
}

TEST_F(BulletAnimationPlayerTest, WithoutPlaneShadowOrWhenInactiveNothingMoreHappens) {
  SlopedGround();
  auto* player = Projectile(false);
  // Landed and placed above the ground, so apart from planeShadow everything a shadow needs is
  // there.
  player->OnFlyEnd();
  player->transform()->set_position({1, 2, 0});
  Step(0.125f);
  EXPECT_EQ(player->plane(), Engine::Vector4(0, -10, 0, 0.1f));
  auto* other = Projectile();
  other->gameObject()->SetActive(false);
  // An inactive projectile ignores the end of its flight, and its state stays at not ended.
  other->OnFlyEnd();
  EXPECT_FALSE(other->end());
}

TEST_F(BulletAnimationPlayerTest, WithAnAnimatorTheActionsPlayThereAndNoShaderValuesAreWritten) {
  GameObject* go = GameObject::Create("animated");
  go->SetActive(false);
  go->AddComponent<Engine::MeshRenderer>();
  // The controller has no transitions, so Fly and Land can only be reached because the player asks
  // for them by name.
  go->AddComponent<Engine::Animator>()->set_runtimeAnimatorController(Engine::AnimatorController::FromJson(
      nlohmann::json::parse(R"({"states": [{"name": "Idle"}, {"name": "Fly", "loop": true}, {"name": "Land"}]})")));
  auto* player = go->AddComponent<BulletAnimationPlayer>();
  player->flyAction = "Fly";
  player->endAction = "Land";
  go->SetActive(true);
  Step(0.5f);
  auto* animator = go->GetComponent<Engine::Animator>();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Fly"));
  player->OnFlyEnd();
  Step(0.5f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Land"));
  // The renderer was there to be written to, so a missing block shows that the animator replaces
  // the shader path entirely.
  EXPECT_FALSE(go->GetComponent<Engine::Renderer>()->HasPropertyBlock());
}

}  // namespace
