/*
 * Checks the projectile registry by driving it with scripted projectiles that log each call into a
 * journal shared with the fixture. Comparing whole journals pins down the order of calls as well
 * as their number. The registry is reached through a static accessor and so carries over between
 * tests, which is why the fixture empties it after each one. The cases cover stepping, removal by
 * shown object, subscription to the update hub and tear-down.
 */
#include "skill/BulletMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

// A projectile that finishes after a number of steps and writes what happens to it.
class Projectile : public Vorn::Skill::Bullet::IBullet {
 public:
  Projectile(std::string name, int steps, std::vector<std::string>& journal)
      : name_(std::move(name)), steps_(steps), journal_(journal) {}
  Engine::Transform* transform() const override { return transform_; }
  void set_transform(Engine::Transform* value) override { transform_ = value; }
  Engine::Audio::EventReference eventName() const override { return {}; }
  void set_eventName(const Engine::Audio::EventReference&) override {}
  void Update(float) override {
    // The count is not clamped: a projectile made with 0 steps reports itself finished before any
    // update.
    --steps_;
    journal_.push_back(name_ + ".Update");
  }
  void Remove() override { journal_.push_back(name_ + ".Remove"); }
  bool IsFinish() override { return steps_ <= 0; }
  void Init() override {}

 private:
  std::string name_;
  int steps_;
  // Held by reference, so a projectile must not outlive the fixture's vector.
  std::vector<std::string>& journal_;
  Engine::Transform* transform_ = nullptr;
};

class BulletMgrTest : public ::testing::Test {
 protected:
  // Destroy calls Remove on the projectiles still registered, which writes to the journal, so it
  // has to run while the fixture is alive.
  void TearDown() override {
    BulletMgr::Ins().Destroy();
    Engine::Reset();
  }
  std::vector<std::string> journal;
};

TEST_F(BulletMgrTest, StepsFromTheLastAndRemovesWhatHasFinished) {
  auto& mgr = BulletMgr::Ins();
  mgr.AddBullet(std::make_shared<Projectile>("a", 1, journal));
  mgr.AddBullet(std::make_shared<Projectile>("b", 2, journal));
  // Both get a step here: "a" goes from 1 to 0 and "b" from 2 to 1. Finishing is noticed at the
  // start of a projectile's next turn, so "a" is removed in the second call and "b" in the third.
  mgr.Update(0);
  EXPECT_EQ(journal, (std::vector<std::string>{"b.Update", "a.Update"}));
  journal.clear();
  mgr.Update(0);
  EXPECT_EQ(journal, (std::vector<std::string>{"b.Update", "a.Remove"}));
  journal.clear();
  mgr.Update(0);
  EXPECT_EQ(journal, (std::vector<std::string>{"b.Remove"}));
  EXPECT_TRUE(mgr.flyBullets.empty());
}

TEST_F(BulletMgrTest, AMiddleProjectileFinishingInItsStepIsRemovedInTheNextAndTheOthersKeepTheirOrder) {
  auto& mgr = BulletMgr::Ins();
  auto first = std::make_shared<Projectile>("first", 5, journal);
  auto middle = std::make_shared<Projectile>("middle", 1, journal);
  auto last = std::make_shared<Projectile>("last", 5, journal);
  for (const auto& p : {first, middle, last}) mgr.AddBullet(p);
  mgr.Update(0);
  journal.clear();
  mgr.Update(0);
  EXPECT_EQ(journal, (std::vector<std::string>{"last.Update", "middle.Remove", "first.Update"}));
  ASSERT_EQ(mgr.flyBullets.size(), 2u);
  EXPECT_EQ(mgr.flyBullets[0], first);
  EXPECT_EQ(mgr.flyBullets[1], last);
  // A finished one added later is removed at the next step without an update.
  mgr.AddBullet(std::make_shared<Projectile>("done", 0, journal));
  journal.clear();
  mgr.Update(0);
  EXPECT_EQ(journal, (std::vector<std::string>{"done.Remove", "last.Update", "first.Update"}));
}

TEST_F(BulletMgrTest, RemoveByObjectTakesTheFirstProjectileShowingItWithoutItsOwnRemove) {
  auto& mgr = BulletMgr::Ins();
  auto* go = Engine::GameObject::Create("shot");
  auto shot = std::make_shared<Projectile>("shot", 5, journal);
  auto twin = std::make_shared<Projectile>("twin", 5, journal);
  // Both projectiles show the same object, so only their order in the list decides which one is
  // dropped.
  shot->set_transform(go->transform());
  twin->set_transform(go->transform());
  mgr.AddBullet(shot);
  mgr.AddBullet(twin);
  mgr.Remove(nullptr);
  mgr.Remove(Engine::GameObject::Create("other"));
  EXPECT_EQ(mgr.flyBullets.size(), 2u);
  mgr.Remove(go);
  ASSERT_EQ(mgr.flyBullets.size(), 1u);
  EXPECT_EQ(mgr.flyBullets[0], twin);
  // Still empty: removal by object drops the entry without calling the projectile's Remove, unlike
  // removal after finishing.
  EXPECT_TRUE(journal.empty());
}

TEST_F(BulletMgrTest, EveryRegistryMadeSubscribesToTheUpdateHub) {
  auto* gm = Engine::GameObject::Create("boot")->AddComponent<GameManager>();
  GameManager::Ins = gm;
  // Forces the next Ins call to construct a registry, whatever earlier tests left behind. The
  // count is read afterwards because this one's handler is still included in it.
  BulletMgr::Ins().Destroy();  // its handler stays subscribed, idle
  const auto before = gm->UpdateHandlerCount();
  BulletMgr::Ins();  // made anew after a tear-down
  EXPECT_EQ(gm->UpdateHandlerCount(), before + 1);
  BulletMgr other;  // a script's own: subscribed, not the instance
  EXPECT_EQ(gm->UpdateHandlerCount(), before + 2);
  EXPECT_NE(&BulletMgr::Ins(), &other);
  GameManager::Ins = nullptr;
}

TEST_F(BulletMgrTest, DestroyRemovesEveryProjectileAndTheNextInsIsANewRegistry) {
  BulletMgr* first = &BulletMgr::Ins();
  first->AddBullet(std::make_shared<Projectile>("a", 5, journal));
  first->AddBullet(std::make_shared<Projectile>("b", 5, journal));
  first->Destroy();
  // Tear-down runs in the order of adding, the reverse of the stepping order.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Remove", "b.Remove"}));
  EXPECT_TRUE(BulletMgr::Ins().flyBullets.empty());
}

}  // namespace
