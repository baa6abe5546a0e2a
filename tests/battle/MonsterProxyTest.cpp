// The monster on both roads (vertex animation and animator): animations and their finish,
// size and ray hits on its box, tint, rim light and flash material, ground plane, pause and
// stop, and leaving the field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/js/Binding.h"
#include "battle/AnimatedMeshAnimator.h"
#include "battle/MonsterProxy.h"
#include "engine/SceneFixture.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/random/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;
using Engine::Vector4;

namespace {

// "State" picks the state from any state: 0 Run, 1 Die, 2 Attack.
const char* kController = R"({
  "name": "Monster",
  "parameters": [ {"name": "State", "type": "Int"} ],
  "states": [ {"name": "Run", "length": 1, "loop": true}, {"name": "Attack", "length": 0.5},
              {"name": "Die", "length": 0.8} ],
  "defaultState": "Run",
  "transitions": [
    {"to": "Attack", "conditions": [{"parameter": "State", "mode": "Equals", "threshold": 2}]},
    {"to": "Die", "conditions": [{"parameter": "State", "mode": "Equals", "threshold": 1}]},
    {"to": "Run", "conditions": [{"parameter": "State", "mode": "Equals", "threshold": 0}]}
  ]
})";

// Builds a monster for either road. The animator one carries the materials, the box and a child
// renderer; the vertex one has a clip table and a controller that owns the property block. Tests
// pick the builder by the road they check, and the expected effects differ: a flash material is
// added on the first, a shader value is set on the second.
class MonsterProxyTest : public EngineTest::SceneFixture {
 protected:
  // The animator road: an animator, two renderers (one with two materials), a box.
  MonsterProxy* AnimatorMonster() {
    GameObject* go = GameObject::Create("monster");
    // Everything is attached while the object is inactive, and it is switched on last, so the
    // monster wakes with its animator, renderers, box and materials already there. The trigger
    // flag on the box and the child kept by Remove both depend on this order.
    go->SetActive(false);
    go->AddComponent<Engine::Animator>()->set_runtimeAnimatorController(
        Engine::AnimatorController::FromJson(nlohmann::json::parse(kController)));
    // Two materials here and one on the part below: Virtualization treats these two cases
    // differently, and the flash test needs both.
    go->AddComponent<Engine::MeshRenderer>()->set_sharedMaterials({src, other});
    GameObject* part = GameObject::Create("part");
    part->transform()->SetParent(go->transform());
    part->AddComponent<Engine::MeshRenderer>()->set_sharedMaterial(src);
    auto* box = go->AddComponent<Engine::BoxCollider>();
    box->set_size({2, 3, 2});
    auto* monster = go->AddComponent<MonsterProxy>();
    monster->srcMat = src;
    monster->flashMat = flash;
    go->SetActive(true);
    return monster;
  }
  // The vertex-animation road.
  MonsterProxy* VertexMonster() {
    GameObject* go = GameObject::Create("slime");
    go->SetActive(false);
    go->AddComponent<Engine::MeshRenderer>();
    auto* table = go->AddComponent<AnimatedMeshAnimator>();
    auto* player = go->AddComponent<MaterialPropertyBlockController>();
    // In each row the fourth number is the inclusive count of the range before it, as 46 - 31 + 1
    // = 16 for dead, and the ranges follow on without gaps. Keep them in step when a clip changes.
    table->Setup({{"run", 0, 30, 31, 0, true}, {"dead", 31, 46, 16, 0, false}, {"deadFly", 47, 62, 16, 0, false}},
                 player);
    auto* monster = go->AddComponent<MonsterProxy>();
    go->SetActive(true);
    return monster;
  }

  // Built without a shader, since the tests only compare which material sits in which slot.
  std::shared_ptr<Engine::Material> src = std::make_shared<Engine::Material>(nullptr);
  std::shared_ptr<Engine::Material> other = std::make_shared<Engine::Material>(nullptr);
  std::shared_ptr<Engine::Material> flash = std::make_shared<Engine::Material>(nullptr);
};

}  // namespace

TEST_F(MonsterProxyTest, OnTheAnimatorRoadOnlyTheLatestPlayReportsItsFinish) {
  MonsterProxy* monster = AnimatorMonster();
  int finished = 0;
  monster->onFinish = [&] { ++finished; };
  monster->Play(MonsterAni::Attack);
  EXPECT_EQ(monster->animator()->GetInteger("State"), 2);
  // 0.2 s into the 0.5 s attack, so it is still the current state when Die replaces it.
  Step(0.1f, 2);
  EXPECT_TRUE(monster->animator()->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
  monster->Play(MonsterAni::Die);  // before the attack is over
  // Now 0.5 s after the attack began. Had its wait lived on it would be due about here, while Die,
  // 0.8 s long, is not over yet.
  Step(0.1f, 3);
  EXPECT_EQ(finished, 0);
  // 2.3 s after Die started, long enough for a second report to show up if one were still waiting.
  Step(0.1f, 20);
  EXPECT_EQ(finished, 1) << "the attack's wait was stopped: only the die reports";

  // A stopped animator is enabled again by Play.
  monster->Stop();
  EXPECT_FALSE(monster->animator()->enabled());
  monster->Play(MonsterAni::Run);
  EXPECT_TRUE(monster->animator()->enabled());
}

TEST_F(MonsterProxyTest, SizeAndRayHitsComeFromTheBox) {
  MonsterProxy* monster = AnimatorMonster();
  EXPECT_EQ(monster->Size(), Vector3(2, 3, 2));
  EXPECT_TRUE(monster->boxCollider->isTrigger) << "a box found at creation becomes a trigger";
  // The box is 2 deep around the origin, so its near face is at z = -1: from -99 the hit is 98
  // away and counts, from -121 it is 120 away and does not.
  EXPECT_TRUE(monster->CheckHit(Engine::Ray({0, 0, -99}, Vector3::forward)));
  EXPECT_FALSE(monster->CheckHit(Engine::Ray({0, 0, -121}, Vector3::forward))) << "120 units away";
  EXPECT_FALSE(monster->CheckHit(Engine::Ray({5, 0, -10}, Vector3::forward)));

  // A monster without a box is valid: it is never hit and its size is zero.
  GameObject* bare = GameObject::Create("bare");
  auto* none = bare->AddComponent<MonsterProxy>();
  EXPECT_FALSE(none->CheckHit(Engine::Ray({0, 0, -5}, Vector3::forward)));
  EXPECT_EQ(none->Size(), Vector3::zero);
}

TEST_F(MonsterProxyTest, TintPlaneAndFlashMaterialOnTheAnimatorRoad) {
  MonsterProxy* monster = AnimatorMonster();
  // Three different coordinates, set before SyncPlane, so that a swapped axis would show in the
  // expected vectors.
  monster->transform()->set_position({1, 2, 3});
  monster->ChangeColor(Engine::Color32(255, 0, 51, 255));
  monster->SyncPlane(Vector3::up);
  // Covers the root and the child part, as both must get the same tint and plane.
  for (auto* renderer : monster->gameObject()->GetComponentsInChildren<Engine::Renderer>()) {
    const auto& block = renderer->propertyBlock();
    const Color tint = block.GetColor("_BaseColor");
    // 51 / 255 = 0.2.
    EXPECT_NEAR(tint.b, 0.2f, 1e-6);
    EXPECT_EQ(block.GetVector("_WorldPos"), Vector4(1, 2, 3, 0));
    // The normal fills x, y and z, and w is the position measured along it: 0 * 1 + 1 * 2 + 0 * 3
    // = 2.
    EXPECT_EQ(block.GetVector("_ShadowPlane"), Vector4(0, 1, 0, 2));
  }

  auto* two = monster->GetComponent<Engine::MeshRenderer>();
  auto* one = monster->transform()->GetChild(0)->GetComponent<Engine::MeshRenderer>();
  monster->Virtualization(1);
  monster->Virtualization(1);
  EXPECT_EQ(two->sharedMaterials().size(), 3u) << "added once";
  EXPECT_EQ(two->sharedMaterials().back(), flash);
  EXPECT_EQ(one->sharedMaterials().size(), 1u) << "a renderer with one material is left alone";
  // A value below 1 takes the flash material off again, leaving the original two.
  monster->Virtualization(0.5f);
  EXPECT_EQ(two->sharedMaterials().size(), 2u);
  monster->srcMat = nullptr;
  monster->Virtualization(1);
  EXPECT_EQ(two->sharedMaterials().size(), 2u) << "nothing without srcMat";
}

TEST_F(MonsterProxyTest, TheVertexRoadPlaysThroughItsControllerAndPauseStopsIt) {
  // The push direction of DieFly has a random turn, so a fixed seed makes each run take the same
  // path.
  Engine::Random::InitState(7);
  MonsterProxy* monster = VertexMonster();
  MaterialPropertyBlockController* controller = monster->Controller();
  ASSERT_NE(controller, nullptr);
  EXPECT_FALSE(monster->OwnBlock()) << "no block of its own on this road";
  int finished = 0;
  monster->onFinish = [&] { ++finished; };
  monster->Play(MonsterAni::Die);
  EXPECT_FLOAT_EQ(controller->length(), 0.5f);
  // 0.7 s, past the 0.5 s length of the clip, so the finish has been reported once.
  Step(0.1f, 7);
  EXPECT_EQ(finished, 1);

  monster->set_Pause(true);
  EXPECT_FALSE(controller->enabled());
  // No unpause comes first: Play alone has to bring the paused controller back.
  monster->Play(MonsterAni::Die);
  EXPECT_TRUE(controller->enabled()) << "Play enables the controller again";

  // On this road the rim light is a value in the controller's block, not an extra material, so it
  // is read back from there.
  monster->Virtualization(1);
  monster->ChangeColor(Engine::Color32(0, 255, 0, 255));
  const auto& block = controller->Renderer()->propertyBlock();
  EXPECT_FLOAT_EQ(block.GetFloat("_UsedRimLight"), 1);
  EXPECT_FLOAT_EQ(block.GetColor("_BaseColor").g, 1);

  // DieFly with a point pushes the monster away from it (out-back: past 2 units and back).
  monster->transform()->set_position({0, 0, 0});
  monster->Play(MonsterAni::DieFly, false, {-1, 0, 0}, 2);
  Step(0.1f, 8);
  // The length is checked rather than x, because the random turn can shift part of the push into
  // z. At 0.8 s the overshoot is over and the distance has settled at 2.
  EXPECT_NEAR(monster->transform()->position().magnitude(), 2, 1e-3);
  // The point lies at x = -1, so straight away from it is +x, and a turn of less than 90 degrees
  // cannot make x negative.
  EXPECT_GE(monster->transform()->position().x, 0) << "away from the point, turned by less than 90 degrees";
}

TEST_F(MonsterProxyTest, RemoveDetachesLaterChildrenAndCallsEachSubscriberOnce) {
  MonsterProxy* monster = AnimatorMonster();
  // Attached after the monster was switched on, unlike the part, which is how Remove tells a
  // visitor from its own children.
  GameObject* marker = GameObject::Create("marker");
  marker->transform()->SetParent(monster->transform());
  int a = 0, b = 0;
  monster->add_OnRemove([&] { ++a; }, &a);
  monster->add_OnRemove([&] { ++b; }, &b);
  monster->Remove();
  // The repeated call must do nothing more, so both counters stay at 1.
  monster->Remove();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(marker->transform()->parent(), nullptr) << "detached, not destroyed";
  EXPECT_EQ(monster->transform()->childCount(), 1) << "the part it was made with stays";
}
