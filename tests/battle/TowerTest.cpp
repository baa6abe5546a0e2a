// The tower: self-turning and group aiming, TurnTo, watched targets, script events, born and
// hit counters, leaving the field, the blob shadow, the follow element and the drag clone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleFixture.h"
#include "engine/js/Binding.h"
#include "battle/MonsterProxy.h"
#include "battle/TowerProxy.h"
#include "battle/TowerSyncAngle.h"
#include "core/SoundMgr.h"
#include "engine/catalog/Catalog.h"
#include "engine/catalog/CatalogProbes.h"
#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIPackage.h"
#include "engine/ui/UIRoot.h"

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;
using Vorn::Skill::SkillAction;

namespace {

float Yaw(const Transform* t) { return t->rotation().eulerAngles().y; }

class TowerTest : public BattleFixture {
 protected:
  // A tower from the pool after its first frame.
  TowerProxy* Tower(Vector3 at = Vector3::zero, Transform* parent = nullptr) {
    GameObject* go = Spawn("Tower", at);
    if (parent) go->transform()->SetParent(parent);
    Step();
    return go->GetComponent<TowerProxy>();
  }
  // A plain copy of the template after its first frame: pooled spares may have had their first
  // frame on another tier.
  TowerProxy* FreshTower(const std::string& name = "Tower") {
    GameObject* go = GameObject::Instantiate(LoadMgr::Ins().LoadGameObject("Tower"));
    go->set_name(name);
    Step();
    return go->GetComponent<TowerProxy>();
  }
  // A monster that can leave the field.
  MonsterProxy* Monster(Vector3 at) {
    GameObject* go = GameObject::Create("monster");
    go->transform()->set_position(at);
    return go->AddComponent<MonsterProxy>();
  }
};

}  // namespace

TEST_F(TowerTest, TheHeadTurnsTowardsTheAimAtItsOwnRateAndOnlyWhenAsked) {
  TowerProxy* tower = Tower();
  EXPECT_FLOAT_EQ(tower->rotSpeed, 6) << "the first frame raises the rate";
  EXPECT_TRUE(tower->canRotate());
  Transform* head = tower->Head.get();
  tower->set_TargetPos({10, 0, 0});
  Step();
  EXPECT_NEAR(Quaternion::Angle(head->rotation(), Quaternion::identity), 0, 1e-3) << "autoRotate is off";

  tower->set_autoRotate(true);
  Step(0.05f);  // factor 6 × 0.05 = 0.3 of the 90 degrees
  EXPECT_NEAR(Yaw(head), 27, 0.5);
  Step(0.05f, 60);
  EXPECT_NEAR(Yaw(head), 90, 0.1);

  // The rest rotation composes with every aim; a head straight above the aim stops turning.
  tower->oldHeadRot = Quaternion::Euler(0, 10, 0);
  tower->set_TargetPos({0, -5, 0});
  Step(0.05f, 5);
  EXPECT_NEAR(Yaw(head), 90, 0.1);
  tower->set_TargetPos({0, 0, 10});
  Step(0.05f, 80);
  EXPECT_NEAR(Yaw(head), 10, 0.1);
}

TEST_F(TowerTest, TurnToSnapsTheYawWithAGunAndATargetAndEasesOtherwise) {
  TowerProxy* tower = Tower();
  Transform* head = tower->Head.get();
  Transform* gun = tower->Gun.get();
  Transform* aim = GameObject::Create("aim")->transform();
  aim->set_position({0, 1 + 5, 5});  // 45 degrees above the head
  tower->set_Target(aim);

  Step(0.05f);
  tower->TurnTo(90);
  EXPECT_NEAR(Yaw(head), 90, 0.01) << "at once";
  // The gun's pitch moves 0.3 of the way to the 45-degree elevation per call.
  EXPECT_NEAR(gun->localEulerAngles().x, 13.5f, 0.05f);
  tower->TurnTo(90);
  EXPECT_NEAR(gun->localEulerAngles().x, 13.5f + (45 - 13.5f) * 0.3f, 0.05f);

  // Without a target the head eases at ten times the frame time: half-way at dt 0.05.
  tower->set_Target(nullptr);
  tower->TurnTo(-90);
  EXPECT_NEAR(Quaternion::Angle(head->rotation(), Quaternion::identity), 0, 0.05) << "half of 180 from 90";
}

TEST_F(TowerTest, AGroupTurnsAfterItsLeaderAndNobodyTurnsWithoutALiveTarget) {
  Transform* group = GameObject::Create("group")->transform();
  auto* sync = group->gameObject()->AddComponent<TowerSyncAngle>();
  TowerProxy* a = Tower({0, 0, 0}, group);
  TowerProxy* b = Tower({3, 0, 0}, group);
  a->SetSkillAction(SkillAction::SyncAngle, "", 0);
  b->SetSkillAction(SkillAction::SyncAngle, "", 0);
  b->SetSkillAction(SkillAction::SyncAngle, "", 0);
  ASSERT_TRUE(sync->Towers());
  EXPECT_EQ(sync->Towers()->size(), 2u) << "joined once";
  EXPECT_TRUE(a->syncTowerAngle() && a->autoRotate());

  Step(0.05f, 10);
  EXPECT_NEAR(Yaw(a->Head.get()), 0, 1e-3) << "no leader without a target";

  // b has the only live target: it leads, a follows b's head.
  Transform* aim = GameObject::Create("aim")->transform();
  aim->set_position({13, 0, 0});
  b->set_Target(aim);
  Step(0.05f, 80);
  EXPECT_NEAR(Yaw(b->Head.get()), 90, 0.1);
  EXPECT_NEAR(Yaw(a->Head.get()), 90, 0.5);

  aim->gameObject()->SetActive(false);
  b->set_Target(aim);
  a->set_TargetPos({-10, 0, 0});
  Step(0.05f, 10);
  EXPECT_NEAR(Yaw(a->Head.get()), 90, 0.5) << "a grouped tower never turns by itself";

  a->SetSkillAction(SkillAction::FreeAngle, "", 0);
  EXPECT_FALSE(a->syncTowerAngle() || a->autoRotate());
  EXPECT_EQ(sync->Towers()->size(), 1u);
}

TEST_F(TowerTest, OnlyTheCurrentTargetIsWatchedAlsoAfterPoolReuse) {
  TowerProxy* tower = Tower();
  MonsterProxy* first = Monster({5, 0, 0});
  MonsterProxy* second = Monster({-5, 0, 0});

  tower->set_Target(first->transform());
  tower->set_Target(first->transform());
  EXPECT_EQ(first->OnRemoveCount(), 1u) << "watched once";
  tower->set_Target(second->transform());
  EXPECT_EQ(first->OnRemoveCount(), 0u) << "the earlier target is no longer watched";
  first->Remove();
  EXPECT_EQ(tower->Target(), second->transform()) << "an old target leaving keeps the new one";
  second->Remove();
  EXPECT_EQ(tower->Target(), nullptr);

  // An attack that changes the target moves the watch too.
  MonsterProxy* third = Monster({0, 0, 5});
  tower->set_Target(first->transform());
  tower->DoAttack(std::nullopt, 0, 1, third->transform());
  EXPECT_EQ(tower->Target(), first->transform()) << "an attack without a timeline changes nothing";
  EXPECT_THROW(tower->DoAttack(std::string("missing"), 0, 1, third->transform()), std::exception);
  EXPECT_EQ(tower->Target(), first->transform()) << "a timeline that cannot be found changes nothing";
  tower->DoAttack(std::string("Aim"), 0, 1, third->transform());
  ASSERT_EQ(tower->Target(), third->transform());
  EXPECT_EQ(first->OnRemoveCount(), 0u);
  EXPECT_EQ(third->OnRemoveCount(), 1u);

  // Back to the pool and out again: the old subscription is gone.
  LoadMgr::Ins().RemoveToPool(tower->gameObject());
  EXPECT_EQ(tower->Target(), nullptr);
  EXPECT_EQ(third->OnRemoveCount(), 0u);
  TowerProxy* again = Tower();
  ASSERT_EQ(again, tower) << "the pool gives the same tower back";
  again->set_Target(second->transform());
  third->Remove();
  EXPECT_EQ(again->Target(), second->transform());

  // The per-frame upkeep drops a target that was put away, and its watch.
  second->gameObject()->SetActive(false);
  Step();
  EXPECT_EQ(again->Target(), nullptr);
  EXPECT_EQ(second->OnRemoveCount(), 0u);
}

TEST_F(TowerTest, ScriptEventsBornAndHitsFromTheTimeline) {
  TowerProxy* tower = Tower();
  std::vector<std::string> events;
  int key = 0;
  tower->add_ScriptEvent([&](const std::string& name, float id) { events.push_back(name + ":" + std::to_string(int(id))); }, &key);
  tower->SetSkillAction(SkillAction::ScriptEvent, "fire", 7);
  tower->SetSkillAction(SkillAction::Attack, "ignored", 1);
  tower->remove_ScriptEvent(&key);
  tower->SetSkillAction(SkillAction::ScriptEvent, "fire", 8);
  EXPECT_EQ(events, std::vector<std::string>{"fire:7"});

  // Born: 0.5 counts as false, 1 as true; the born material goes over the body's renderer.
  tower->bornMat = std::make_shared<Engine::Material>(nullptr);
  ASSERT_TRUE(tower->ColorChanges());
  ASSERT_EQ(tower->ColorChanges()->size(), 1u) << "only the body has _DarkColor";
  TowerColorChange* body = (*tower->ColorChanges())[0].get();
  tower->SetSkillAction(SkillAction::Born, "", 0.5f);
  EXPECT_EQ(body->materials().size(), 1u);
  tower->TiggerBorn(true, false);
  EXPECT_EQ(body->materials().front(), tower->bornMat);
  tower->SetSkillAction(SkillAction::Born, "", 0.5f);
  EXPECT_EQ(body->materials(), std::vector<TowerColorChange::MaterialPtr>{body->SourceMaterial()});

  // Two stars: the first hit instantiates nothing, the second and every later one does.
  GameObject* ruin = GameObject::CreateTemplate("Ruin");
  tower->set_Star(2);
  tower->OnHit(ruin);
  EXPECT_EQ(GameObject::Find("Ruin (Clone)"), nullptr);
  tower->OnHit(ruin);
  tower->OnHit(ruin);
  EXPECT_EQ(tower->Star(), -1);
  int ruins = 0;
  for (auto* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects()) ruins += root->name() == "Ruin (Clone)";
  EXPECT_EQ(ruins, 2);
}

TEST_F(TowerTest, RemoveCallsEachSubscriberOnceAndRestoresTheModelForThePool) {
  TowerProxy* tower = Tower();
  int calls = 0;
  int a = 0, b = 0;
  tower->add_OnRemove([&] { ++calls; }, &a);
  tower->add_OnRemove([&] { ++calls; }, &b);
  Transform* gun = tower->Gun.get();
  gun->set_localPosition({5, 5, 5});
  gun->set_localScale({2, 2, 2});
  tower->AddTarget(1, GameObject::Create("t")->transform());

  tower->Remove();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(tower->OnRemoveCount(), 0u);
  EXPECT_EQ(gun->localPosition(), Vector3(0, 0.5f, 0.5f));
  EXPECT_EQ(gun->localScale(), Vector3::one);
  EXPECT_TRUE(tower->GetMultipleTarget().empty());
  tower->Remove();
  EXPECT_EQ(calls, 2);
}

TEST_F(TowerTest, TheBlobShadowComesOnlyOnTheLowTierAndHidesWhileBorn) {
  auto fresh = [this](const std::string& name) { return FreshTower(name); };
  DevicePerformanceUtil::curLevel = DevicePerformanceLevel::Low;
  TowerProxy* tower = fresh("Tower");
  ASSERT_TRUE(tower->Shadow().IsValid());
  Step();
  Step();
  GameObject* shadow = tower->Shadow().Result();
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->transform()->parent(), tower->transform());
  EXPECT_EQ(shadow->transform()->localPosition(), Vector3::zero);

  tower->bornMat = std::make_shared<Engine::Material>(nullptr);
  tower->TiggerBorn(true, false);
  EXPECT_FALSE(shadow->activeSelf());
  tower->TiggerBorn(false);
  EXPECT_TRUE(shadow->activeSelf());

  // A tower named "noneprefab", or any tower above the Low tier, has none.
  EXPECT_FALSE(fresh("noneprefab tower")->Shadow().IsValid());
  DevicePerformanceUtil::curLevel = DevicePerformanceLevel::Mid;
  EXPECT_FALSE(fresh("Tower")->Shadow().IsValid());
}

TEST_F(TowerTest, AShadowOnItsWayIsGivenBackWhenTheTowerGoesFirstAndOneThatArrivedGoesWithIt) {
  // Shadows outside the pool (whose spares may have their first frames on this tier too).
  auto shadows = [] {
    int n = 0;
    for (auto* go : Engine::Object::FindObjectsOfType<GameObject>(true))
      n += go->name().starts_with("Shadow (") && go->transform()->root()->name() != "ResPool";
    return n;
  };
  DevicePerformanceUtil::curLevel = DevicePerformanceLevel::Low;

  // Towers destroyed while the catalogue still holds their shadows back: at the frame's end,
  // and at once.
  Engine::CatalogProbes::HoldLoads("Shadow");
  TowerProxy* late = FreshTower();
  TowerProxy* early = FreshTower();
  const auto lateShadow = late->Shadow(), earlyShadow = early->Shadow();
  ASSERT_TRUE(lateShadow.IsValid());
  ASSERT_TRUE(earlyShadow.IsValid());
  EXPECT_EQ(Engine::Catalog::pendingCount(), 2u);
  Engine::Object::Destroy(late->gameObject());
  Engine::Object::DestroyImmediate(early->gameObject());
  EXPECT_FALSE(earlyShadow.IsValid()) << "the tower's destruction releases the handle";
  EXPECT_EQ(Engine::Catalog::pendingCount(), 1u);
  Step();
  EXPECT_FALSE(lateShadow.IsValid());
  Engine::CatalogProbes::ReleaseHeld("Shadow");
  Step();
  Step();
  EXPECT_EQ(shadows(), 0) << "a released instantiation never makes its object";

  // Arrived: the shadow leaves with its tower and its handle is given back.
  TowerProxy* landed = FreshTower();
  Step();
  const auto landedShadow = landed->Shadow();
  const Engine::Ref<GameObject> shadow(landedShadow.Result());
  ASSERT_TRUE(shadow.alive());
  EXPECT_EQ(shadow->transform()->parent(), landed->transform());
  EXPECT_EQ(shadows(), 1);
  Engine::Object::Destroy(landed->gameObject());
  Step();
  EXPECT_FALSE(shadow.alive());
  EXPECT_FALSE(landedShadow.IsValid());
  EXPECT_EQ(shadows(), 0);
}

TEST_F(TowerTest, TheFollowElementTracksTheTowerOnScreenAndHidesWhenTheTowerGoesAway) {
  Engine::UI::UIPackage::AddPackage("Hud", R"({"items": {"Badge": {"size": [80, 30],
      "controllers": [{"name": "lv", "pages": ["1", "2", "3"]}]}}})");
  auto& root = Engine::UI::UIRoot::Ins();
  root.SetScreenSize(Engine::Screen::width(), Engine::Screen::height());
  auto badge = std::dynamic_pointer_cast<Engine::UI::UIComponent>(Engine::UI::UIPackage::CreateObject("Hud", "Badge"));
  ASSERT_TRUE(badge);
  root.AddChild(badge);

  GameObject* cameraObject = GameObject::Create("camera");
  cameraObject->transform()->set_position({0, 0, -10});
  auto* camera = cameraObject->AddComponent<Engine::Camera>();
  TowerProxy* tower = Tower({1, 2, 0});
  tower->mCamera = camera;
  tower->followUI = badge;
  Step();
  const Vector3 s = camera->WorldToScreenPoint({1, 2, 0});
  const auto p = root.GlobalToLocal({s.x, float(Engine::Screen::height()) - s.y});
  const float w = float(Engine::Screen::width());
  EXPECT_NEAR(badge->x, p.x + (w * 0.5f - p.x) * -0.02f, 1e-3);
  EXPECT_NEAR(badge->y, p.y + 25, 1e-3);

  badge->SetXY(0, 0);
  Step();
  EXPECT_EQ(badge->x, 0) << "placed again only when the tower moves";

  // The drag clone: a pooled copy with clean muzzles, its own badge beside this one at the
  // same level, and this tower's animator values one frame later.
  badge->GetController("lv")->SetSelectedIndex(2);
  tower->animator()->SetInteger("level", 3);
  tower->animator()->SetBool("lit", true);
  tower->animator()->SetFloat("power", 0.5f);
  GameObject::Create("flash")->transform()->SetParent(tower->bullets[0].get());
  TowerProxy* ghost = tower->Clone();
  ASSERT_NE(ghost, nullptr);
  EXPECT_NE(ghost, tower);
  EXPECT_EQ(ghost->transform()->position(), tower->transform()->position());
  EXPECT_EQ(ghost->bullets[0]->childCount(), 0);
  ASSERT_TRUE(ghost->followUI);
  EXPECT_NE(ghost->followUI, badge);
  EXPECT_EQ(ghost->followUI->parent(), badge->parent());
  EXPECT_EQ(ghost->followUI->GetController("lv")->selectedIndex(), 2);
  EXPECT_FALSE(ghost->followUI->touchable);
  EXPECT_EQ(ghost->animator()->GetInteger("level"), 0);
  Step();
  EXPECT_EQ(ghost->animator()->GetInteger("level"), 3);
  EXPECT_TRUE(ghost->animator()->GetBool("lit"));
  EXPECT_FLOAT_EQ(ghost->animator()->GetFloat("power"), 0.5f);

  LoadMgr::Ins().RemoveToPool(tower->gameObject());
  EXPECT_FALSE(badge->visible);
  EXPECT_NEAR(Yaw(tower->transform()), 0, 1e-3);
}
