// The firing component: attacks on skill timelines, firing skill assets through the projectile
// factory, delayed shots, the target list and the animator parameter defaults.
#include "skill/Attachable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "SkillFixture.h"
#include "engine/aim/AimIK.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/catalog/CatalogProbes.h"
#include "engine/random/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneDescription.h"
#include "engine/timeline/AnimationTrack.h"
#include "engine/timeline/PlayableDirector.h"
#include "skill/AutoRemoveEffect.h"
#include "skill/BulletAsset.h"
#include "skill/EffectPlayableBehaviour.h"
#include "skill/EventTrack.h"
#include "skill/ISize.h"
#include "skill/WeightIK.h"

namespace {

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;
using Vorn::Skill::BulletAsset;
using Vorn::Skill::BulletType;

// Drives the Attachable component through its public calls and checks what reaches the projectile
// factory. Unit builds a firing object with muzzles, Target a point to aim at and Asset a skill
// asset with default values. ProbeBullet takes the place of the real projectiles and records what
// each was built with, which the tests read through Built. Attack tests inspect the timeline
// player instead. Delayed shots run as routines, so those tests must step the clock before they
// look at Built.
constexpr const char* kSparkGuid = "e1000000000000000000000000000001";
constexpr const char* kFlashGuid = "e1000000000000000000000000000002";
constexpr const char* kMarkerGuid = "e1000000000000000000000000000003";

// Replaces the projectile kinds with probes for the length of one test, on top of the base
// fixture's set-up.
class AttachableTest : public SkillFixture {
 protected:
  void SetUp() override {
    SkillFixture::SetUp();
    // A fixed seed makes random speeds repeatable; tests that compare exact draws seed again just
    // before them.
    Engine::Random::InitState(11);
    // Covers type values 0 to 9. A value outside that range, such as the 42 used below, has no
    // probe.
    for (int t = 0; t <= 9; ++t) ProbeBullet::Install(static_cast<BulletType>(t));
  }
  void TearDown() override {
    // The probes go before the base fixture takes down its own state, the reverse of SetUp.
    ProbeBullet::Uninstall();
    SkillFixture::TearDown();
  }
  // A unit at the origin with muzzles facing the given directions (yaw in degrees), one unit
  // away from its centre.
  Attachable* Unit(std::vector<float> muzzleYaws = {0}, const char* controller = nullptr) {
    GameObject* go = GameObject::Create("unit");
    // The animator has to be in place before Attachable is added, because the component looks for
    // it in its creation step.
    if (controller != nullptr)
      go->AddComponent<Engine::Animator>()->set_runtimeAnimatorController(
          Engine::AnimatorController::FromJson(nlohmann::json::parse(controller)));
    std::vector<Engine::Ref<Transform>> muzzles;
    for (float yaw : muzzleYaws) {
      GameObject* m = GameObject::Create("muzzle");
      m->transform()->SetParent(go->transform());
      m->transform()->set_localEulerAngles({0, yaw, 0});
      // Turning the forward vector by the muzzle's own rotation puts it one unit out in the
      // direction it faces: yaw 0 lands at (0, 0, 1), yaw 90 at (1, 0, 0).
      m->transform()->set_localPosition(m->transform()->localRotation() * Vector3::forward);
      muzzles.emplace_back(m->transform());
    }
    auto* unit = go->AddComponent<Attachable>();
    unit->bullets = muzzles;
    return unit;
  }
  Transform* Target(Vector3 at) {
    GameObject* go = GameObject::Create("target");
    go->transform()->set_position(at);
    return go->transform();
  }
  static std::unique_ptr<BulletAsset> Asset(BulletType type = BulletType::MoveForward) {
    // The test owns the asset while the component receives a raw pointer, so it must stay alive
    // until delayed shots have fired.
    auto asset = std::make_unique<BulletAsset>();
    asset->bulletType = type;
    return asset;
  }
  // The index counts clips within the first event track. The cast is unchecked, so the clip at
  // that index must hold an EventPlayable.
  Vorn::Skill::EventPlayable& EventClip(Engine::TimelineAsset& timeline, int index) {
    for (const auto& track : timeline.GetTracks())
      if (dynamic_cast<Vorn::Skill::EventTrack*>(track.get()) != nullptr)
        return static_cast<Vorn::Skill::EventPlayable&>(*track->GetClips()[static_cast<std::size_t>(index)]->asset);
    throw std::logic_error("no event track");
  }
  static std::vector<ProbeBullet::Record>& Built() { return ProbeBullet::Built(); }
};

// --- attacks

TEST_F(AttachableTest, TheCreationStepFindsTheAnimatorAndAddsAPlayerThatDoesNotStartByItself) {
  auto* unit = Unit({0}, R"({"states": [{"name": "Idle"}]})");
  // Unit adds no player itself, so this one comes from the component.
  ASSERT_NE(unit->TimelinePlayer(), nullptr);
  EXPECT_FALSE(unit->TimelinePlayer()->playOnAwake);
  EXPECT_EQ(unit->animator(), unit->GetComponent<Engine::Animator>());
  EXPECT_FALSE(unit->canRotate());
  EXPECT_EQ(unit->Root(), unit->gameObject());
}

TEST_F(AttachableTest, TheAttackSpeedPutsTheBreakPointOnTheInterval) {
  struct Case {
    const char* timeline;
    float last;
    const char* eventName;
    float id;
    double speed;
  };
  // The speed brings a point of the timeline onto the interval. For "Attack" that point is the
  // break at 0.4: an interval of 0.2 gives 0.4 / 0.2 = 2, while 0.5 leaves it at 1 instead of
  // slowing down. Without a break, or in event mode, the 1 s length counts: 1 / 0.5 = 2 and 1 / 2
  // = 0.5. A zero interval keeps speed 1, avoiding a division by zero.
  const Case cases[] = {
      {"Attack", 0.5f, nullptr, 0, 1.0},  // the break (0.4) comes before the interval
      {"Attack", 0.2f, nullptr, 0, 2.0},  // a later break is sped up onto the interval
      {"Attack", 0.0f, nullptr, 0, 1.0},  // no interval
      {"Attack", 0.5f, "fire", 7, 2.0},   // event mode looks at no break clip
      {"Steady", 0.5f, nullptr, 0, 2.0},  // without a break the whole timeline fills the interval
      {"Steady", 2.0f, nullptr, 0, 0.5},
  };
  auto* unit = Unit();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.timeline) + " last " + std::to_string(c.last));
    const auto name = c.eventName ? std::optional<std::string>(c.eventName) : std::nullopt;
    const float result = unit->DoAttack(std::string(c.timeline), 0, c.last, nullptr, name, c.id);
    EXPECT_NEAR(result, c.speed * 1.0, 1e-5);  // the speed times the 1 s length
    auto* player = unit->TimelinePlayer();
    EXPECT_EQ(player->playableAsset()->name(), c.timeline);
    EXPECT_EQ(player->state(), Engine::PlayState::Playing);
    EXPECT_NEAR(player->playableGraph()->GetRootPlayable(0).GetSpeed(), c.speed, 1e-6);
    // The clip gets the same speed as the graph, so the two stay in step.
    EXPECT_FLOAT_EQ(EventClip(*player->playableAsset(), 0).playSpeed, static_cast<float>(c.speed));
  }
}

TEST_F(AttachableTest, AnEventAttackStampsItsIdOnlyIntoTheMatchingClientClip) {
  auto* unit = Unit();
  // A name together with an id other than 0 selects event mode; the same name with id 0, further
  // down, does not.
  unit->DoAttack(std::string("Attack"), 0, 0.5f, nullptr, std::string("fire"), 7);
  auto& timeline = *unit->TimelinePlayer()->playableAsset();
  EXPECT_FLOAT_EQ(EventClip(timeline, 0).parameValue, 7);  // Client, ScriptEvent "fire"
  EXPECT_FLOAT_EQ(EventClip(timeline, 2).parameValue, 0);  // an Attack clip: skipped in event mode
  // Without event mode every matching script-event clip is stamped, and the break counts.
  const float result = unit->DoAttack(std::string("Attack"), 0, 0.2f, nullptr, std::string("fire"), 0);
  // The break is used again, 0.4 / 0.2 = 2, which shows that event mode was off.
  EXPECT_FLOAT_EQ(result, 2.0f);
  // The id 0 overwrites the 7 left by the first attack, since both calls work on the same loaded
  // timeline.
  EXPECT_FLOAT_EQ(EventClip(timeline, 0).parameValue, 0);
  // An absent event name matches no clip, not even one without a name.
  EventClip(timeline, 1).parameValue = 3;
  // The 3 written above is a marker: had the clip been stamped, it would hold the id 0 instead.
  unit->DoAttack(std::string("Attack"), 0, 0.2f, nullptr);
  EXPECT_FLOAT_EQ(EventClip(timeline, 1).parameValue, 3);
}

TEST_F(AttachableTest, TheSameTimelineIsLoadedOnceAndItsAnimationTrackGetsTheUnitsAnimator) {
  auto* unit = Unit({0}, R"({"states": [{"name": "Idle", "loop": true}, {"name": "Attack", "length": 0.5}]})");
  unit->DoAttack(std::string("Attack"), 0, 0.5f, nullptr);
  unit->DoAttack(std::string("Attack"), 0, 0.5f, nullptr);
  // Two attacks, one load: the second call reuses the timeline already on the player.
  EXPECT_EQ(Engine::CatalogProbes::LoadCount("Attack"), 1);
  auto* player = unit->TimelinePlayer();
  const auto outputs = player->outputs();
  ASSERT_NE(dynamic_cast<Engine::AnimationTrack*>(outputs[0].sourceObject), nullptr);
  // The binding is keyed by the track, so the track plays on this unit's animator and not on one
  // stored in the asset.
  EXPECT_EQ(player->GetGenericBinding(outputs[0].sourceObject), unit->animator());
  Step(0.05f, 2);
  EXPECT_TRUE(unit->animator()->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
}

TEST_F(AttachableTest, TheEffectClipsOfAnAttackSpawnFromThePool) {
  auto* unit = Unit();
  unit->DoAttack(std::string("Attack"), 0, 0.5f, nullptr);
  // Six frames of 0.05 s bring the timeline to 0.3.
  Step(0.05f, 6);  // past the effect clip's start at 0.2
  // Input 2 of the root is the effect track and input 0 of that its first clip; both depend on the
  // track order in the test timeline.
  Engine::Playable effects = unit->TimelinePlayer()->playableGraph()->GetRootPlayable(0).GetInput(2);
  auto* clip = effects.GetInput(0).GetBehaviour<Vorn::Skill::EffectPlayableBehaviour>();
  ASSERT_NE(clip, nullptr);
  ASSERT_TRUE(clip->effectNodes());
  ASSERT_EQ(clip->effectNodes()->size(), 1u);
  GameObject* spark = (*clip->effectNodes())[0].get();
  ASSERT_NE(spark, nullptr);
  // Finding "Spark" at position 0 is a prefix test, so a suffix on the spawned copy's name does
  // not matter.
  EXPECT_EQ(spark->name().rfind("Spark", 0), 0u);
  EXPECT_TRUE(spark->activeInHierarchy());
  // Twelve more frames reach 0.9, past the clip's end.
  Step(0.05f, 12);  // the clip is left at 0.7: the effect goes back to its pool
  // The object still exists and is merely inactive, which is what lets the pool hand it out again.
  EXPECT_FALSE(spark->activeInHierarchy());
}

TEST_F(AttachableTest, AttacksAimAtTheTargetAndFailuresSayWhatIsMissing) {
  auto* unit = Unit();
  Transform* enemy = Target({3, 0, 4});
  unit->DoAttack(std::string("Steady"), 0, 1, enemy, std::nullopt, 0, true);
  EXPECT_EQ(unit->Target(), enemy);
  EXPECT_EQ(unit->TargetPos(), Vector3(3, 0, 4));
  EXPECT_TRUE(unit->TargetHasShield());

  // A timeline the catalogue does not have: the error reaches the caller, the aim stays.
  try {
    // The new target at (9, 0, 9) must not stick: the timeline is found first and the aim changed
    // afterwards, so a failed attack leaves the earlier target and shield flag alone.
    unit->DoAttack(std::string("Nope"), 0, 1, Target({9, 0, 9}));
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "找不到Timeline Nope");
  }
  EXPECT_EQ(unit->Target(), enemy);
  EXPECT_TRUE(unit->TargetHasShield());

  // No name: nothing at all.
  EXPECT_EQ(unit->DoAttack(std::nullopt, 0, 1, nullptr), 0);
  // An empty name counts the same as an absent one. Both return 0 before the null target passed
  // here can clear the aim.
  EXPECT_EQ(unit->DoAttack(std::string(), 0, 1, nullptr), 0);
  EXPECT_EQ(unit->Target(), enemy);

  // Without a timeline player the attack plays nothing but still aims.
  Engine::Object::DestroyImmediate(unit->TimelinePlayer());
  EXPECT_EQ(unit->DoAttack(std::string("Steady"), 0, 1, nullptr), 0);
  // Unlike the nameless calls, this one does replace the aim, and a null target clears it together
  // with the shield flag.
  EXPECT_EQ(unit->Target(), nullptr);
  EXPECT_FALSE(unit->TargetHasShield());
}

// --- firing

TEST_F(AttachableTest, ANewSkillAssetFiresForwardFromEveryMuzzleAtTenUnitsASecond) {
  auto* unit = Unit({0, 90});
  auto asset = Asset();
  // Speeds are whole numbers with 10000 to one unit a second, so 100000 is the ten units of the
  // test's name.
  EXPECT_EQ(asset->speed, 100000);
  EXPECT_EQ(asset->speedMin, asset->speedMax);  // no random speed for delayed shots
  EXPECT_EQ(asset->Layer(), 0);
  GameObject* shown = unit->AddBulletByAsset(asset.get(), nullptr, 0);
  ASSERT_EQ(Built().size(), 2u);
  // With several shots in one call, the caller gets the object of the last one.
  EXPECT_EQ(shown, BulletMgr::Ins().flyBullets.back()->transform()->gameObject());
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(Built()[i].kind, BulletType::MoveForward);
    EXPECT_EQ(Built()[i].muzzle, unit->bullets[i].get());
    EXPECT_EQ(Built()[i].speed, 100000);
    // This kind is given no direction; a bomb, tested below, is.
    EXPECT_EQ(Built()[i].forward, Vector3::zero);
  }
  EXPECT_EQ(BulletMgr::Ins().flyBullets.size(), 2u);
  EXPECT_EQ(static_cast<ProbeBullet&>(*BulletMgr::Ins().flyBullets[0]).inits, 1);
}

TEST_F(AttachableTest, TheFactorysSpeedComesFromTheAssetTheUnitOrTheFlightTime) {
  auto* unit = Unit();
  auto asset = Asset();
  asset->speed = 40000;
  unit->set_TargetPos({0, 0, 11});  // 10 from the muzzle at (0, 0, 1)
  struct Case {
    int unitSpeed;
    float time;
    float speed;
    int expected;
  };
  // The sources take precedence from the bottom row up: flight time, unit, argument, asset. In the
  // last row 10 units in 2 s is 5 a second, or 50000, and it wins over the unit's 70000.
  const Case cases[] = {
      {0, 0, 0, 40000},      // the asset's
      {0, 0, 25000, 25000},  // the argument
      {70000, 0, 25000, 70000},  // the unit's own, when 1 or more
      {70000, 2, 25000, 50000},  // a flight time decides: 10 units in 2 s
  };
  for (const auto& c : cases) {
    Built().clear();
    unit->set_Speed(c.unitSpeed);
    unit->AddBulletWithTargetPosition(asset.get(), unit->bullets[0].get(), nullptr, {}, unit->TargetPos(), c.time, c.speed);
    ASSERT_EQ(Built().size(), 1u);
    EXPECT_EQ(Built()[0].speed, c.expected);
  }
}

TEST_F(AttachableTest, TheFactoryShowsTheMuzzleFlashLocksTheTargetAndGivesTheHitSound) {
  auto* skill = LoadMgr::Ins().GetBullet("Shot");
  ASSERT_NE(skill, nullptr);
  Step();  // the asset's templates finish loading into the pool
  ASSERT_NE(skill->Effect(), nullptr);
  ASSERT_NE(skill->LockEffect(), nullptr);
  auto* unit = Unit();
  unit->set_CanPlaySound(true);
  Transform* enemy = Target({0, 0, 5});
  // Borrows the lock template as the empty effect, since the check needs just some loaded template
  // to recognise.
  skill->emptyEffect = skill->LockEffect();
  // Matches the aim position that AddBulletByAsset passes on, the condition for handing over the
  // empty effect.
  unit->set_TargetPos({0, 0, 5});
  unit->AddBulletByAsset(skill, enemy, 0);
  auto& bullet = static_cast<ProbeBullet&>(*BulletMgr::Ins().flyBullets.back());
  EXPECT_EQ(bullet.lockedOn, enemy);
  EXPECT_EQ(bullet.lockMarker, skill->LockEffect());
  EXPECT_EQ(bullet.emptyEffect, skill->LockEffect());
  EXPECT_EQ(bullet.sound.path, "event:/Skill/Hit");
  Transform* muzzle = unit->bullets[0].get();
  // The flash is parented to the muzzle, so it follows the muzzle while it shows.
  ASSERT_EQ(muzzle->childCount(), 1);
  Transform* flash = muzzle->GetChild(0);
  EXPECT_EQ(flash->localPosition(), Vector3::zero);
  auto* remover = flash->gameObject()->GetComponent<AutoRemoveEffect>();
  ASSERT_NE(remover, nullptr);
  EXPECT_FLOAT_EQ(remover->length, 0.3f);
  // The countdown starts at the full length, here 0.3 s for both.
  EXPECT_FLOAT_EQ(remover->time, 0.3f);

  // Aimed anywhere else than the unit's own aim position: no empty effect; no target: no lock.
  unit->set_CanPlaySound(false);
  unit->AddBulletWithTargetPosition(skill, muzzle, nullptr, {}, {1, 0, 1}, 0, 0);
  auto& other = static_cast<ProbeBullet&>(*BulletMgr::Ins().flyBullets.back());
  EXPECT_EQ(other.emptyEffect, nullptr);
  EXPECT_EQ(other.lockedOn, nullptr);
  EXPECT_TRUE(other.sound.IsNull());
}

TEST_F(AttachableTest, AProjectileThatIsFinishedWhenBuiltLeavesNothingBehind) {
  // The second argument makes the probe report itself finished as soon as it is built, replacing
  // the ordinary probe for this kind.
  ProbeBullet::Install(BulletType::MoveForward, true);
  auto* skill = LoadMgr::Ins().GetBullet("Shot");
  Step();
  auto* unit = Unit();
  unit->set_CanPlaySound(true);
  Transform* enemy = Target({0, 0, 5});
  EXPECT_EQ(unit->AddBulletByAsset(skill, enemy, 0), nullptr);
  EXPECT_TRUE(BulletMgr::Ins().flyBullets.empty());
  // One record proves the projectile was really built and then dropped, not skipped beforehand.
  ASSERT_EQ(Built().size(), 1u);
}

TEST_F(AttachableTest, TheTargetsSizeComesFromItOrFromItsMeshesWithTheHeightFromTheirDepth) {
  auto* unit = Unit();
  auto asset = Asset();
  Transform* sized = Target({0, 0, 3});
  // A target that states its own size is taken at its word; no mesh is needed.
  sized->gameObject()->AddComponent<SizedTarget>()->size = Vector3{2, 4, 6};
  Transform* meshy = Target({0, 0, 3});
  // Centre (1, 0, 0) and size (2, 3, 4). The height of 3 is distinct from the depth of 4, so the
  // expected (2, 4, 4) can come only from using the depth as height.
  auto mesh = std::make_shared<Engine::Mesh>("Box", Engine::Bounds({1, 0, 0}, {2, 3, 4}));
  meshy->gameObject()->AddComponent<Engine::MeshFilter>()->set_sharedMesh(mesh);
  GameObject* hidden = GameObject::Create("hidden");
  hidden->transform()->SetParent(meshy);
  hidden->AddComponent<Engine::MeshFilter>()->set_sharedMesh(std::make_shared<Engine::Mesh>("Big", Engine::Bounds({}, {50, 50, 50})));
  // Inactive children do not count; this box would otherwise raise the size to 50.
  hidden->SetActive(false);
  for (Transform* t : {static_cast<Transform*>(nullptr), sized, meshy})
    unit->AddBulletWithTargetPosition(asset.get(), unit->bullets[0].get(), t, {}, {}, 0, 0);
  ASSERT_EQ(Built().size(), 3u);
  EXPECT_EQ(Built()[0].size, Vector3::zero);
  EXPECT_EQ(Built()[1].size, Vector3(2, 4, 6));
  // The union with the empty box at the origin reaches x from 0 to 2 and z from -2 to 2.
  EXPECT_EQ(Built()[2].size, Vector3(2, 4, 4));
}

TEST_F(AttachableTest, BombsGetTheirFlightTimeAndDirectionRayLightsNoTimeOtherKindsNothing) {
  auto* unit = Unit();
  unit->set_TargetPos({0, 0, 11});
  auto bomb = Asset(BulletType::Bomb);
  bomb->speed = 50000;
  unit->AddBulletWithTargetPosition(bomb.get(), unit->bullets[0].get(), nullptr, {}, unit->TargetPos(), 0, 0);
  ASSERT_EQ(Built().size(), 1u);
  EXPECT_FLOAT_EQ(Built()[0].time, 2.0f);  // 10 units at 5 a second
  // The direction is aim minus muzzle, (0, 0, 11) - (0, 0, 1), left at its full length and not
  // normalised.
  EXPECT_EQ(Built()[0].forward, Vector3(0, 0, 10));
  // A ray light needs two entries in the target list before it fires.
  unit->ClearTargets();
  unit->AddTarget(1, Target({}));
  unit->AddTarget(2, Target({}));
  auto ray = Asset(BulletType::RayLight);
  unit->AddBulletWithTargetPosition(ray.get(), unit->bullets[0].get(), nullptr, {}, unit->TargetPos(), 3, 0);
  // The flight time of 3 passed in is dropped for this kind.
  EXPECT_FLOAT_EQ(Built().back().time, 0.0f);
  auto unknown = Asset(static_cast<BulletType>(42));
  EXPECT_EQ(unit->AddBulletByAsset(unknown.get(), nullptr, 0), nullptr);
  // Still the bomb and the ray: an unknown kind returns null and builds nothing.
  EXPECT_EQ(Built().size(), 2u);
}

TEST_F(AttachableTest, BeamKindsNeedASourceAndATargetEntry) {
  auto* unit = Unit();
  for (BulletType type : {BulletType::Beam, BulletType::Lightning, BulletType::RayLight}) {
    SCOPED_TRACE(static_cast<int>(type));
    Built().clear();
    unit->ClearTargets();
    auto asset = Asset(type);
    // The first entry serves as the source. Alone it gives the beam nowhere to go, so nothing is
    // built and null comes back.
    unit->AddTarget(1, Target({}));
    EXPECT_EQ(unit->AddBulletByAsset(asset.get(), nullptr, 0), nullptr);
    EXPECT_TRUE(Built().empty());
    unit->AddTarget(2, Target({}));
    EXPECT_NE(unit->AddBulletByAsset(asset.get(), nullptr, 0), nullptr);
    EXPECT_EQ(Built().size(), 1u);
  }
}

TEST_F(AttachableTest, DirectionFireUsesTheMuzzlesWhoseSightCoversTheAim) {
  auto* unit = Unit({0, 90, 180, 270});
  auto asset = Asset();
  asset->muzzleType = Vorn::Skill::MuzzleType::Direction;
  // Angles follow the muzzles' yaw: 0 points along +z and 90 along +x, ten units away.
  auto at = [](double degrees) {  // from +z towards +x
    const double r = degrees * std::numbers::pi / 180;
    return Vector3(static_cast<float>(10 * std::sin(r)), 0, static_cast<float>(10 * std::cos(r)));
  };
  struct Case {
    Vector3 aim;
    std::vector<int> muzzles;
  };
  // Four muzzles share the circle at 360 / 4 = 90 degrees each, 45 to either side. An aim at 44 is
  // still the first muzzle's; at 46 it is 44 from the second, which faces 90. At 200 the third,
  // facing 180, is 20 off.
  const Case cases[] = {{at(0), {0}}, {at(44), {0}}, {at(46), {1}}, {at(200), {2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.aim.x);
    Built().clear();
    unit->set_TargetPos(c.aim);
    // Null comes back although a muzzle fired, so Built is the place to look for the shot.
    EXPECT_EQ(unit->AddBulletByAsset(asset.get(), nullptr, 0), nullptr);
    std::vector<int> fired;
    for (const auto& record : Built())
      for (int i = 0; i < 4; ++i)
        if (record.muzzle == unit->bullets[static_cast<std::size_t>(i)].get()) fired.push_back(i);
    EXPECT_EQ(fired, c.muzzles);
  }
  // Exactly 45 degrees off the muzzle facing +z (an exact facing) is outside its sight.
  Built().clear();
  // x equal to z puts the aim at exactly 45 degrees. The check names just the first muzzle and
  // leaves the outcome of the others open.
  unit->set_TargetPos({10, 0, 10});
  unit->AddBulletByAsset(asset.get(), nullptr, 0);
  for (const auto& record : Built()) EXPECT_NE(record.muzzle, unit->bullets[0].get());
  // Seven muzzles see 51 degrees each (a whole-degree division).
  auto* seven = Unit({0, 1, 2, 3, 4, 5, 6});
  Built().clear();
  // 360 / 7 is cut to 51, so the half-angle is 25.5. The muzzle at yaw 0 is 25.4 off and just
  // inside; halving to a whole 25 would lose it. The one at yaw 6 is 19.4 off.
  seven->set_TargetPos({static_cast<float>(10 * std::sin(25.4 * std::numbers::pi / 180)), 0,
                        static_cast<float>(10 * std::cos(25.4 * std::numbers::pi / 180))});
  seven->AddBulletByAsset(asset.get(), nullptr, 0);
  EXPECT_EQ(Built().size(), 7u);  // every muzzle faces within 25.5 degrees of the aim
}

TEST_F(AttachableTest, OneByOneFireTakesTheMuzzlesInTurn) {
  auto* unit = Unit({0, 90, 180});
  auto asset = Asset();
  asset->oneByOne = true;
  std::vector<Transform*> used;
  for (int shot = 0; shot < 4; ++shot) {
    unit->AddBulletByAsset(asset.get(), nullptr, 0);
    used.push_back(Built().back().muzzle);
  }
  // The turn wraps after the last muzzle: 0, 1, 2, 0.
  EXPECT_EQ(used, (std::vector<Transform*>{unit->bullets[0].get(), unit->bullets[1].get(), unit->bullets[2].get(),
                                           unit->bullets[0].get()}));
  // Reading has a side effect: it returns 1 and moves the turn to 2, which is why the next shot
  // leaves from the third muzzle.
  EXPECT_EQ(unit->BulletIndex(), 1);  // a script's read advances the turn too
  unit->AddBulletByAsset(asset.get(), nullptr, 0);
  EXPECT_EQ(Built().back().muzzle, unit->bullets[2].get());

  // The upgraded muzzles keep their own turn; a unit without muzzles fires from itself.
  asset->muzzleType = Vorn::Skill::MuzzleType::Transform;
  // Listed in reverse so a shot from the ordinary list would show up as the wrong muzzle.
  unit->lvUpBullets = {unit->bullets[2], unit->bullets[1]};
  unit->AddBulletByAsset(asset.get(), nullptr, 0);
  unit->AddBulletByAsset(asset.get(), nullptr, 0);
  unit->AddBulletByAsset(asset.get(), nullptr, 0);
  const auto n = Built().size();
  // Starting at the first upgraded muzzle shows that this turn was not moved by the five earlier
  // shots.
  EXPECT_EQ(Built()[n - 3].muzzle, unit->bullets[2].get());
  EXPECT_EQ(Built()[n - 2].muzzle, unit->bullets[1].get());
  EXPECT_EQ(Built()[n - 1].muzzle, unit->bullets[2].get());
  auto* bare = Unit({});
  EXPECT_EQ(bare->BulletIndex(), 0);
  // With no muzzles the index stays 0, so the wrap-around has no empty list to divide by.
  EXPECT_EQ(bare->BulletIndex(), 0);
  asset->muzzleType = Vorn::Skill::MuzzleType::None;
  bare->AddBulletByAsset(asset.get(), nullptr, 0);
  EXPECT_EQ(Built().back().muzzle, bare->transform());
  asset->oneByOne = false;
  Built().clear();
  // Firing from every muzzle at once has none to go through here, so unlike one-by-one fire it
  // builds nothing.
  EXPECT_EQ(bare->AddBulletByAsset(asset.get(), nullptr, 0), nullptr);
  EXPECT_TRUE(Built().empty());
}

TEST_F(AttachableTest, CircleBurstsSpreadTheirShotsOverTimeAndAroundTheAim) {
  auto* unit = Unit();
  auto asset = Asset();
  asset->count = 4;
  asset->endWay = Vorn::Skill::EndWay::Circle;
  asset->endRadius = 2;
  unit->set_TargetPos({5, 0, 5});
  // The shots are started as routines, so there is no object to return yet.
  EXPECT_EQ(unit->AddBulletByAsset(asset.get(), nullptr, 0), nullptr);
  EXPECT_TRUE(Built().empty());  // even the first shot waits for a later frame
  std::vector<int> firedInFrame;
  for (int frame = 1; frame <= 20; ++frame) {
    const auto before = Built().size();
    Step(0.01f);
    for (auto i = before; i < Built().size(); ++i) firedInFrame.push_back(frame);
  }
  ASSERT_EQ(Built().size(), 4u);
  EXPECT_EQ(firedInFrame[0], 1);
  // Shots are about 0.05 s apart, five frames of 0.01 s. The margin of one frame absorbs rounding
  // in the summed times.
  EXPECT_NEAR(firedInFrame[1], 5, 1);
  EXPECT_NEAR(firedInFrame[2], 10, 1);
  EXPECT_NEAR(firedInFrame[3], 15, 1);
  // Shot 0 goes to the aim itself. Shot k after it goes to the circle of radius 2 at k * 360 / 4
  // degrees from +x towards +z: 90 gives (5, 0, 7), 180 gives (3, 0, 5) and 270 gives (5, 0, 3).
  const Vector3 aims[] = {{5, 0, 5}, {5, 0, 7}, {3, 0, 5}, {5, 0, 3}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(Built()[static_cast<std::size_t>(k)].targetPos.x, aims[k].x, 1e-4);
    EXPECT_NEAR(Built()[static_cast<std::size_t>(k)].targetPos.z, aims[k].z, 1e-4);
    EXPECT_EQ(Built()[static_cast<std::size_t>(k)].target, nullptr);  // flown to as points
  }
  // Seven shots step 51 degrees: the last one stops short of closing the circle.
  Built().clear();
  asset->count = 7;
  unit->AddBulletByAsset(asset.get(), nullptr, 0);
  // A single long frame is enough, since the seventh shot is due after about 0.3 s.
  Step(0.5f);
  ASSERT_EQ(Built().size(), 7u);
  // Shot 6 lies at 6 * 51 = 306 degrees, near (6.18, 3.38). An exact seventh would put it at
  // 308.6.
  const double last = 6 * 51 * std::numbers::pi / 180;
  EXPECT_NEAR(Built()[6].targetPos.x, 5 + 2 * std::cos(last), 1e-4);
  EXPECT_NEAR(Built()[6].targetPos.z, 5 + 2 * std::sin(last), 1e-4);
}

TEST_F(AttachableTest, DelayedShotsTakeARandomSpeedLessTheBurstsExcessAndNeverStandStill) {
  auto* unit = Unit();
  unit->set_TargetPos({0, 0, 21});  // 20 from the muzzle
  auto asset = Asset();
  asset->count = 2;
  asset->speed = 40000;
  asset->speedMin = 50000;
  asset->speedMax = 90000;
  // A flight of 4 s needs 50000, 10000 more than the asset's speed; with the flight time given
  // the factory flies every shot of the burst in that time.
  GameObject* first = unit->AddBulletByAsset(asset.get(), Target({}), 4);
  // An ordinary burst fires its first shot at once and returns it, in contrast to a circle burst.
  EXPECT_NE(first, nullptr);
  Step(0.1f);
  ASSERT_EQ(Built().size(), 2u);
  // 20 units in 4 s is 5 a second, so 50000 applies to the immediate shot and the delayed one
  // alike, whatever the random bounds say.
  EXPECT_EQ(Built()[0].speed, 50000);
  EXPECT_EQ(Built()[1].speed, 50000);
  // Without a flight time the delayed shot takes a random speed between the bounds.
  Built().clear();
  // The seed is set twice: once to learn the number the shot will draw, once so the shot draws the
  // same one. This holds as long as nothing else draws in between.
  Engine::Random::InitState(5);
  const float plain = Engine::Random::Range(50000.0f, 90000.0f);
  Engine::Random::InitState(5);
  unit->AddBulletByAsset(asset.get(), nullptr, 0);
  Step(0.1f);
  ASSERT_EQ(Built().size(), 2u);
  // Index 1 is the delayed shot, whose drawn speed loses its fraction when stored as an integer.
  EXPECT_EQ(Built()[1].speed, static_cast<int>(plain));

  // An excess larger than the random speed: the shot flies at the asset's speed.
  Built().clear();
  asset->speedMin = 1000;
  asset->speedMax = 2000;
  // The last argument is the excess to subtract. A draw between 1000 and 2000 less 5000 is
  // negative, and such a projectile would not move forward, so the asset's 40000 is used.
  unit->StartRoutine(unit->AddBulletWait(asset.get(), 0, unit->bullets[0].get(), {}, {0, 0, 21}, 0, 5000));
  Step(0.1f);
  ASSERT_EQ(Built().size(), 1u);
  EXPECT_EQ(Built()[0].speed, 40000);

  // A bezier shot's speed is turned by the cosine of its upward spread.
  Built().clear();
  auto curve = Asset(BulletType::MoveBezier);
  curve->speedMin = 20000;
  curve->speedMax = 30000;
  curve->randomY = 60;
  Engine::Random::InitState(9);
  // The excess comes off before the cosine is applied: a draw of 25000 would give (25000 - 1000) *
  // 0.5 = 12000.
  const float turned = (Engine::Random::Range(20000.0f, 30000.0f) - 1000) * static_cast<float>(std::cos(60 * std::numbers::pi / 180));
  Engine::Random::InitState(9);
  unit->StartRoutine(unit->AddBulletWait(curve.get(), 0, unit->bullets[0].get(), {}, {0, 0, 21}, 0, 1000));
  Step(0.1f);
  ASSERT_EQ(Built().size(), 1u);
  // One step of tolerance, as the cosine may be rounded differently on the way to an integer.
  EXPECT_NEAR(Built()[0].speed, static_cast<int>(turned), 1);
}

TEST_F(AttachableTest, ADelayedShotAtTheOriginFollowsTheTargetAndOneAtAPointDoesNot) {
  auto* unit = Unit();
  Transform* enemy = Target({0, 0, 9});
  unit->set_Target(enemy);
  auto asset = Asset();
  // A zero aim position acts as "no point given", so the shot looks up the unit's target when it
  // fires. The second shot has a real point and keeps it.
  unit->StartRoutine(unit->AddBulletWait(asset.get(), 0.1f, unit->bullets[0].get(), {}, Vector3::zero, 0, 0));
  unit->StartRoutine(unit->AddBulletWait(asset.get(), 0.1f, unit->bullets[0].get(), {}, {1, 0, 1}, 0, 0));
  Step(0.05f);
  EXPECT_TRUE(Built().empty());
  // The total is now 0.15 s, past the 0.1 s delay; at 0.05 s nothing had fired.
  Step(0.05f, 2);
  ASSERT_EQ(Built().size(), 2u);
  EXPECT_EQ(Built()[0].target, enemy);
  EXPECT_EQ(Built()[1].target, nullptr);
  EXPECT_EQ(Built()[0].speed, 100000);  // equal bounds: no random speed, the asset's
  // A unit going back to its pool takes its waiting shots with it.
  unit->StartRoutine(unit->AddBulletWait(asset.get(), 0.1f, unit->bullets[0].get(), {}, Vector3::zero, 0, 0));
  unit->gameObject()->SetActive(false);
  unit->gameObject()->SetActive(true);
  // Activating the unit again does not revive the routine: 0.3 s pass and the count stays at 2.
  Step(0.1f, 3);
  EXPECT_EQ(Built().size(), 2u);
}

TEST_F(AttachableTest, ByNameFiresTheCataloguesSkillAndNothingForAnUnknownName) {
  auto* unit = Unit();
  EXPECT_EQ(unit->AddBulletByName("Missing", nullptr, 0), nullptr);
  EXPECT_TRUE(Built().empty());
  EXPECT_NE(unit->AddBulletByName("Shot", nullptr, 0), nullptr);
  ASSERT_EQ(Built().size(), 1u);
  // The speed is the one stored with the catalogue's skill, not the 100000 of a new asset.
  EXPECT_EQ(Built()[0].speed, 50000);
}

// --- targets, parameters, copies

TEST_F(AttachableTest, TheTargetListKeepsTheFirstEntryOfAnIdAndTheListObjectStays) {
  auto* unit = Unit();
  auto& list = unit->GetMultipleTarget();
  Transform* a = Target({1, 2, 3});
  unit->AddTarget(4, a);
  // The second entry for id 4 is dropped, so the position recorded stays that of the first target.
  unit->AddTarget(4, Target({9, 9, 9}));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->target.get(), a);
  EXPECT_EQ(list[0]->srcPos, Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(list[0]->FixY, 0);
  EXPECT_EQ(list[0]->Position(), a->position());
  list[0]->FixY = 1.5f;
  // FixY is added to the target's height when the position is read: 2 + 1.5 = 3.5.
  EXPECT_EQ(list[0]->Position(), Vector3(1, 3.5f, 3));
  EXPECT_THROW(unit->AddTarget(5, nullptr), std::exception);
  unit->ClearTargets();
  EXPECT_TRUE(list.empty());
  // Clearing empties the list in place. A caller that holds the reference keeps seeing the unit's
  // current targets.
  EXPECT_EQ(&unit->GetMultipleTarget(), &list);
}

TEST_F(AttachableTest, AnimatorParametersAreRecordedAtCreationAndPutBack) {
  auto* unit = Unit({0}, R"({"parameters": [{"name": "open", "type": "Bool", "default": true},
      {"name": "level", "type": "Int", "default": 2}, {"name": "blend", "type": "Float", "default": 0.5},
      {"name": "hit", "type": "Trigger"}], "states": [{"name": "Idle"}]})");
  Engine::Animator* a = unit->animator();
  // Each value is moved off its default first, or putting it back would prove nothing.
  a->SetBool("open", false);
  a->SetInteger("level", 7);
  a->SetFloat("blend", 2);
  a->SetTrigger("hit");
  unit->ResetParameter();
  EXPECT_TRUE(a->GetBool("open"));
  EXPECT_EQ(a->GetInteger("level"), 2);
  EXPECT_FLOAT_EQ(a->GetFloat("blend"), 0.5f);
  EXPECT_TRUE(unit->HasParameter("hit"));
  // Names are matched with their case.
  EXPECT_FALSE(unit->HasParameter("Hit"));
  auto* plain = Unit();
  // A unit without an animator answers no instead of failing.
  EXPECT_FALSE(plain->HasParameter("open"));
  plain->ResetParameter();  // nothing recorded, nothing to do
}

TEST_F(AttachableTest, ACopiedUnitFiresFromItsOwnMuzzles) {
  auto* unit = Unit({0, 180});
  // Gives the original a target, so the copy's empty list shows that targets are not carried over.
  unit->AddTarget(1, Target({}));
  auto* copy = Engine::Object::Instantiate(unit);
  ASSERT_EQ(copy->bullets.size(), 2u);
  // References to children are redirected to the copy's own children; otherwise the copy would
  // fire from the original's muzzles.
  EXPECT_TRUE(copy->bullets[0]->IsChildOf(copy->transform()));
  EXPECT_TRUE(copy->GetMultipleTarget().empty());
  EXPECT_NE(copy->TimelinePlayer(), unit->TimelinePlayer());
}

TEST_F(AttachableTest, DescriptionsNameTheMuzzlesByTheirPath) {
  auto* tpl = Engine::SceneDescription::ReadTemplate(
      R"({"name": "tower", "components": [{"type": "Attachable", "bullets": ["gun/left", "gun/right"]}],
          "children": [{"name": "gun", "children": [{"name": "left"}, {"name": "right"}]}]})",
      "test");
  auto* unit = Engine::Object::Instantiate(tpl)->GetComponent<Attachable>();
  ASSERT_EQ(unit->bullets.size(), 2u);
  // Muzzles keep the order of the description, and the paths start below the object that carries
  // the component.
  EXPECT_EQ(unit->bullets[1]->name(), "right");
  EXPECT_EQ(unit->GetLvUpMuzzle().size(), 2u);  // no upgraded muzzles: the muzzles
  auto* broken = Engine::SceneDescription::ReadTemplate(
      R"({"name": "tower", "components": [{"type": "Attachable", "bullets": ["nowhere"]}]})", "test");
  Engine::LogCapture capture;
  // A path that matches no child is logged as an exception and does not reach the caller, so the
  // capture has to be open before the copy is made.
  Engine::Object::Instantiate(broken);
  EXPECT_TRUE(capture.Contains(Engine::LogType::Exception, "no muzzle \"nowhere\""));
}

TEST_F(AttachableTest, WeightIKAimsWhileThereIsATargetOnceTheSolverIsReady) {
  GameObject* go = GameObject::Create("turret");
  auto* ik = go->AddComponent<Engine::AimIK>();
  // Set before WeightIK is added: the null target checked below shows that the component clears
  // what the solver held.
  ik->solver.target = Target({});
  auto* weight = go->AddComponent<Vorn::Skill::WeightIK>();
  weight->weight = 0.8f;
  EXPECT_FLOAT_EQ(ik->solver.IKPositionWeight, 0);
  EXPECT_EQ(ik->solver.target, nullptr);
  Transform* enemy = Target({1, 0, 1});
  weight->set_Target(enemy);
  Step();  // the solver initialises in its first frame; the weight follows from then on
  Step();
  EXPECT_FLOAT_EQ(ik->solver.IKPositionWeight, 0.8f);
  EXPECT_EQ(ik->solver.target.get(), enemy);
  // Losing the target takes the weight back to 0 as well, so the solver stops pulling towards the
  // last aim.
  weight->set_Target(nullptr);
  Step();
  EXPECT_FLOAT_EQ(ik->solver.IKPositionWeight, 0);
  EXPECT_EQ(ik->solver.target, nullptr);
}

}  // namespace
