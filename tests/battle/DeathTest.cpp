// Monster deaths: the death effect placed on the ground, sliding, pushed, staining and
// sinking; the registry speeding up crowded effects and stains; the bone fly-apart.
#include <gtest/gtest.h>

#include <stdexcept>

#include "BattleFixture.h"
#include "battle/BloodMgr.h"
#include "battle/BoneFlyAnimation.h"
#include "battle/MonsterDie.h"
#include "battle/ParticleCtrl.h"
#include "engine/animation/Animator.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PlaneCollider.h"
#include "skill/AutoRemoveEffect.h"

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

namespace {

class DeathTest : public BattleFixture {
 protected:
  // The registry is a singleton that outlives a test, so entries left in it would be counted by
  // the next one. It is emptied before the base fixture takes the scene down.
  void TearDown() override {
    BloodMgr::Ins().Clear();
    BattleFixture::TearDown();
  }
  // An effect lands on this plane whatever the monster's own height. A test that leaves it out
  // gets the effect at the monster itself.
  void Ground(float y) {
    GameObject* ground = GameObject::Create("ground");
    ground->set_layer(Engine::LayerMask::NameToLayer("Plane"));
    ground->transform()->set_position({0, y, 0});
    ground->AddComponent<Engine::PlaneCollider>();
  }
  Transform* Monster(Vector3 at, float yaw = 0) {
    Transform* t = GameObject::Create("monster")->transform();
    t->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
    return t;
  }
  // The instance comes from the pool and may carry values from an earlier use, so both fields are
  // set again each time, before Play.
  MonsterDie* Corpse(float speed, float removeTime = 3) {
    auto* die = Spawn("Corpse")->GetComponent<MonsterDie>();
    die->Speed = speed;
    die->RemoveTime = removeTime;
    return die;
  }
  // Live stains near a point (the pool keeps its spares far away).
  static int StainsAt(Vector3 at) {
    int n = 0;
    for (auto* ctrl : Engine::Object::FindObjectsOfType<ParticleCtrl>())
      n += ctrl->isActiveAndEnabled() && Vector3::Distance(ctrl->transform()->position(), at) < 0.2f;
    return n;
  }
};

}  // namespace

TEST_F(DeathTest, TheEffectLandsSlidesIsPushedAndStainsWhenItHasNearlyStopped) {
  Ground(-1);
  MonsterDie* die = Corpse(1);
  // Yaw 90 turns the facing from z to x while the shot points along z, so slide and push show on
  // separate axes: after 0.1 s, x is 1 * 0.1 = 0.1 and z is 0.5 * 0.1 = 0.05.
  die->Play(Monster({0, 0, 0}, 90), {0, 0, 1}, 0.5f);
  Transform* t = die->transform();
  EXPECT_EQ(t->position(), Vector3(0, -1, 0)) << "on the ground below the monster";
  EXPECT_NEAR(t->eulerAngles().y, 90, 1e-3);
  EXPECT_FALSE(die->Fx->gameObject()->activeSelf()) << "the extra effect waits for the first frame";
  EXPECT_EQ(BloodMgr::Ins().effectCount(), 1u);

  Step(0.1f);
  EXPECT_TRUE(die->Fx->gameObject()->activeSelf());
  EXPECT_NEAR(t->position().x, 0.1f, 1e-4) << "slides along its facing at Speed";
  EXPECT_NEAR(t->position().z, 0.05f, 1e-4) << "pushed along the shot at the power";
  EXPECT_FALSE(die->stained());
  Step(0.1f, 9);
  EXPECT_TRUE(die->stained()) << "the stain once the slide is down to 0.2";
  EXPECT_EQ(StainsAt(t->position()), 1);
  EXPECT_EQ(die->Fx->parent(), nullptr) << "left in the world while the body sinks";

  // Its life ends it back in the pool; the next one lands on the ground as well.
  Step(0.1f, 25);
  EXPECT_FALSE(die->gameObject()->activeSelf());
  EXPECT_EQ(die->Fx->parent(), die->transform()) << "hung back where it was";
  EXPECT_EQ(BloodMgr::Ins().effectCount(), 0u);
  MonsterDie* again = Corpse(0);
  again->Play(Monster({5, 7, 5}), Vector3::zero, 0);
  EXPECT_EQ(again->transform()->position(), Vector3(5, -1, 5));
}

TEST_F(DeathTest, WithoutSpeedNothingMovesAndARaisedLifeShowsTheSinking) {
  MonsterDie* still = Corpse(0);
  still->Play(Monster({0, 3, 0}), {1, 0, 0}, 2);
  // 11 frames of 0.25 s make 2.75 s, and the twelfth reaches RemoveTime 3. A quarter is exact in
  // binary, so the sum has no rounding error.
  Step(0.25f, 11);
  EXPECT_EQ(still->transform()->position(), Vector3(0, 3, 0)) << "no ground: at the monster, and no motion";
  // Speed 0 leaves no stain although it is below 0.2; the 0.15 case further down does.
  EXPECT_FALSE(still->stained());
  Step(0.25f);
  EXPECT_FALSE(still->gameObject()->activeSelf()) << "over after RemoveTime";

  // A life of 10 s leaves room for the whole sinking, which the default 3 s would cut off.
  MonsterDie* sinking = Corpse(0.15f, 10);
  sinking->Play(Monster({10, 0, 0}), Vector3::zero, 0);
  Step(0.25f);
  EXPECT_TRUE(sinking->stained()) << "0.15 is below 0.2 at once";
  const float y0 = sinking->transform()->position().y;
  Step(0.25f, 11);  // 3 s after the stain: not yet
  EXPECT_NEAR(sinking->transform()->position().y, y0, 1e-4);
  // 17 frames after the stain, 4.25 s, the sinking has ended, exactly 1 below the start.
  Step(0.25f, 6);
  EXPECT_NEAR(sinking->transform()->position().y, y0 - 1, 1e-3) << "DownDis over DownTime, then it stops";
}

TEST_F(DeathTest, NewEffectsAndStainsSpeedUpTheOlderOnesNearThem) {
  MonsterDie* first = Corpse(0);
  first->Play(Monster({0, 0, 0}), Vector3::zero, 0);
  // Just outside the range of 2, so the first keeps its speed; the next one, at exactly 2, counts
  // as near.
  Corpse(0)->Play(Monster({2.01f, 0, 0}), Vector3::zero, 0);
  EXPECT_FLOAT_EQ(first->playSpeed(), 1);
  Corpse(0)->Play(Monster({0, 0, 2}), Vector3::zero, 0);
  // 3 / 1.3 is about 2.31 s, so the first is still active after 23 frames (2.3 s) and gone after
  // 24 (2.4 s).
  EXPECT_FLOAT_EQ(first->playSpeed(), 1.3f);
  // Both from the same moment: the first ends after 3 / 1.3 s.
  Step(0.1f, 23);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  Step(0.1f);
  EXPECT_FALSE(first->gameObject()->activeSelf());

  // Placed 50 units off so that it does not change the speed of the effects still playing.
  MonsterDie* twice = Corpse(0);
  twice->Play(Monster({50, 0, 0}), Vector3::zero, 0);
  try {
    twice->Play(Monster({50, 0, 0}), Vector3::zero, 0);
    FAIL() << "registered twice";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "重复的血渍添加，请检查逻辑");
  }
  // The second and third effects, at 2.4 s of their 3, plus this one once: the refused Play added
  // no entry.
  EXPECT_EQ(BloodMgr::Ins().effectCount(), 3u);

  auto* older = Spawn("Stain", {0, 0, 0})->GetComponent<ParticleCtrl>();
  // The place is passed to Get because the older stain's speed is checked straight after, with no
  // frame in between; 2.1 is out of its range and 1.9 is in.
  GameObject* farther = LoadMgr::Ins().Get("Stain", {2.1f, 0, 0}, Quaternion::identity);
  EXPECT_FLOAT_EQ(older->speed(), 1) << "beyond its Distance 2";
  GameObject* near = LoadMgr::Ins().Get("Stain", {0, 0, 1.9f}, Quaternion::identity);
  EXPECT_FLOAT_EQ(older->speed(), 1.5f);
  // Compared as a difference, so the result does not depend on how many other stains are
  // registered.
  const std::size_t registered = BloodMgr::Ins().stainCount();
  LoadMgr::Ins().RemoveToPool(near);
  LoadMgr::Ins().RemoveToPool(farther);
  EXPECT_EQ(BloodMgr::Ins().stainCount(), registered - 2) << "unregistered when they go back";
}

TEST_F(DeathTest, BonesFlyOneAfterAnotherThenTheRigHidesAndReportsAndIsResetForThePool) {
  GameObject* rig = GameObject::Create("rig");
  // Kept inactive until boneRoots and hideObjects are set, so the rig never runs half set up.
  rig->SetActive(false);
  rig->AddComponent<Engine::Animator>();
  GameObject* root = GameObject::Create("bones");
  root->transform()->SetParent(rig->transform());
  for (int i = 0; i < 5; ++i) {
    GameObject* piece = GameObject::Create("piece");
    piece->transform()->SetParent(root->transform());
    // Each piece has its own offset, 0 to 4 along x, so the later check of piece 3 proves it
    // returned to its own place and not just to zero.
    piece->transform()->set_localPosition({float(i), 0, 0});
  }
  GameObject* body = GameObject::Create("body");
  body->transform()->SetParent(rig->transform());
  auto* fly = rig->AddComponent<BoneFlyAnimation>();
  fly->boneRoots = root->transform();
  fly->hideObjects = {body};
  rig->SetActive(true);

  int finished = 0;
  fly->FlyToTarget({0, 10, 0}, 0.5f, [&] { ++finished; });
  EXPECT_FALSE(rig->GetComponent<Engine::Animator>()->enabled());
  EXPECT_FALSE(body->activeSelf());
  // 0.5 s is less than the 0.6 s that even a piece starting at once would need, so no report can
  // have come yet.
  Step(0.05f, 10);  // the last piece starts by frame 10 at the latest
  EXPECT_EQ(finished, 0);
  // A last start at frame 10 (0.5 s) plus 0.6 s gives 1.1 s, or frame 22; 24 frames leave two to
  // spare.
  Step(0.05f, 14);
  EXPECT_EQ(finished, 1) << "time + 0.1 s after the last piece started";
  EXPECT_FALSE(rig->activeSelf());
  EXPECT_TRUE(body->activeSelf()) << "shown again for the next use";
  EXPECT_EQ(root->transform()->GetChild(3)->localPosition(), Vector3(3, 0, 0));
  EXPECT_TRUE(rig->GetComponent<Engine::Animator>()->enabled());

  // The rig hid itself at the end of the first flight, so the callback runs inside this call,
  // before any frame.
  fly->FlyToTarget({0, 10, 0}, 0.5f, [&] { ++finished; });
  EXPECT_EQ(finished, 2) << "an inactive rig reports at once";
  fly->boneRoots = nullptr;
  rig->SetActive(true);
  fly->FlyToTarget({0, 10, 0}, 0.5f, [&] { ++finished; });
  // 1.5 s, longer than the 1.1 s a full flight can take, so a late report would show up here.
  Step(0.05f, 30);
  EXPECT_EQ(finished, 2) << "without bone root nothing happens, and no report";
}
