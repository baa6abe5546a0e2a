// Scene loads, activation and unload; instantiation and release of instances.
#include <gtest/gtest.h>

#include "CatalogFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

using namespace Engine;
using EngineTest::CatalogFixture;

namespace {

class CatalogScenesTest : public CatalogFixture {
 protected:
  // Names come back in the order the scene lists its roots, so comparing with a literal vector
  // checks order and count as well as content.
  static std::vector<std::string> RootNames(Scene scene) {
    std::vector<std::string> names;
    for (GameObject* go : scene.GetRootGameObjects()) names.push_back(go->name());
    return names;
  }
};

// The request itself changes nothing: until Step runs, the handle is unfinished and the scene
// cannot be found by name. One Step then both loads and activates it, because activation is left
// at its default here.
TEST_F(CatalogScenesTest, SceneLoadsWithActivationPlaceTheSceneWhenTheyRun) {
  GameObject::Create("Old");
  auto load = Catalog::LoadSceneAsync("Arena", LoadSceneMode::Single);
  EXPECT_FALSE(load.IsDone());
  EXPECT_FALSE(SceneManager::GetSceneByName("Arena").IsValid());
  Step();
  ASSERT_EQ(load.Status(), AsyncOperationStatus::Succeeded) << load.error();
  SceneInstance instance = load.Result();
  EXPECT_TRUE(instance.activated());
  ASSERT_TRUE(instance.Scene().IsValid());
  EXPECT_EQ(instance.Scene(), SceneManager::GetSceneByName("Arena"));
  EXPECT_EQ(RootNames(instance.Scene()), (std::vector<std::string>{"Floor", "Spawn"}));
  EXPECT_EQ(GameObject::Find("Old"), nullptr) << "single mode replaces the open scenes";
  EXPECT_NE(GameObject::Find("Spawn/Marker"), nullptr);
  EXPECT_EQ(CatalogProbes::LoadCount("Arena"), 1);

  // The same address may be open twice. The Arena left by the single-mode load plus this one make
  // the count 2.
  auto second = Catalog::LoadSceneAsync("Arena", LoadSceneMode::Additive);
  second.WaitForCompletion();
  EXPECT_EQ(SceneManager::sceneCount(), 2) << "additive keeps the open scenes";
}

// Passing false as the last argument splits loading from placing. The load handle finishes in the
// first Step, yet no object can be found until ActivateAsync has been called and another Step has
// run.
TEST_F(CatalogScenesTest, SceneLoadedWithoutActivationWaitsForActivateAsync) {
  auto load = Catalog::LoadSceneAsync("Arena", LoadSceneMode::Additive, false);
  Step();
  ASSERT_TRUE(load.IsDone());
  SceneInstance instance = load.Result();
  EXPECT_FALSE(instance.activated());
  EXPECT_FALSE(instance.Scene().IsValid());
  EXPECT_EQ(GameObject::Find("Floor"), nullptr) << "held back";

  auto activation = instance.ActivateAsync();
  EXPECT_FALSE(instance.activated()) << "activation finishes in the engine, later";
  Step();
  EXPECT_TRUE(activation.IsDone());
  EXPECT_TRUE(instance.activated());
  EXPECT_EQ(RootNames(instance.Scene()), (std::vector<std::string>{"Floor", "Spawn"}));
  EXPECT_NE(GameObject::Find("Floor"), nullptr);

  // The count of 2 is the scene open from the start plus one Arena, so a repeated activation has
  // to be a no-op.
  instance.ActivateAsync();
  Step();
  EXPECT_EQ(SceneManager::sceneCount(), 2) << "a second activation places nothing again";
}

// Covers ReleaseWhenDone called on a running operation and on one that has already finished. In
// both cases the handle becomes invalid during an update, not inside the call.
TEST_F(CatalogScenesTest, HandedOverOperationsAreReleasedAfterTheirCallbacks) {
  auto load = Catalog::LoadSceneAsync("Arena", LoadSceneMode::Additive, false);
  bool called = false;
  load.Completed([&](auto h) { called = h.IsValid(); });
  load.ReleaseWhenDone();
  Step();
  EXPECT_TRUE(called) << "valid while its callbacks run";
  EXPECT_FALSE(load.IsValid());

  auto held = Catalog::LoadSceneAsync("Arena", LoadSceneMode::Additive, false);
  SceneInstance instance = held.WaitForCompletion();
  Step();
  held.ReleaseWhenDone();
  EXPECT_TRUE(held.IsValid()) << "a finished operation goes at the next update";
  // The activation is requested while the release is still waiting for the update. Both are
  // settled by the same Step, so the activation must not depend on the load handle staying valid.
  instance.Activate();
  Step();
  EXPECT_FALSE(held.IsValid());
  EXPECT_TRUE(instance.activated());
  EXPECT_EQ(Catalog::pendingCount(), 0u);
}

TEST_F(CatalogScenesTest, UnloadDestroysTheSceneAndReleasesItsHandle) {
  auto load = Catalog::LoadSceneAsync("Arena", LoadSceneMode::Additive);
  load.WaitForCompletion();
  // A Ref tests false once its object is destroyed, so the checks after the unload need not touch
  // a dead pointer.
  Ref<GameObject> floor(GameObject::Find("Floor"));
  ASSERT_TRUE(floor);
  auto unload = Catalog::UnloadSceneAsync(load);
  EXPECT_TRUE(floor) << "unloading happens at the update";
  Step();
  EXPECT_EQ(unload.Status(), AsyncOperationStatus::Succeeded) << unload.error();
  EXPECT_FALSE(floor);
  EXPECT_FALSE(SceneManager::GetSceneByName("Arena").IsValid());
  EXPECT_FALSE(load.IsValid()) << "auto-released";

  // The handle was released by the first unload. Using it again yields an operation that ends as
  // Failed instead of throwing.
  auto again = Catalog::UnloadSceneAsync(load);
  again.WaitForCompletion();
  EXPECT_EQ(again.Status(), AsyncOperationStatus::Failed);

  // Unloads a scene that was loaded but not activated. Its waiting objects are dropped while the
  // handle survives, so the later ActivateAsync can still be called and waited for but places
  // nothing.
  auto held = Catalog::LoadSceneAsync("Arena", LoadSceneMode::Additive, false);
  held.WaitForCompletion();
  auto keep = Catalog::UnloadSceneAsync(held, false);
  keep.WaitForCompletion();
  EXPECT_TRUE(held.IsValid()) << "without auto-release the handle stays";
  EXPECT_EQ(GameObject::Find("Floor"), nullptr);
  held.Result().ActivateAsync().WaitForCompletion();
  EXPECT_EQ(GameObject::Find("Floor"), nullptr) << "dropped objects do not come back";
}

TEST_F(CatalogScenesTest, UnknownOrBrokenScenesFail) {
  // "Nowhere" is no address at all, while "Cube" exists but is a template. Both must end in the
  // same message naming the wanted type, since the lookup is by address and type together.
  for (const char* key : {"Nowhere", "Cube"}) {
    auto load = Catalog::LoadSceneAsync(key);
    load.WaitForCompletion();
    EXPECT_EQ(load.Status(), AsyncOperationStatus::Failed) << key;
    EXPECT_NE(load.error().find("of type \"Scene\""), std::string::npos) << load.error();
  }
  EXPECT_EQ(SceneManager::sceneCount(), 1) << "the open scene stays";
}

TEST_F(CatalogScenesTest, InstancesArePlacedAndGoBackThroughTheCatalogue) {
  auto make = Catalog::InstantiateAsync("Cube", Vector3(1000, 1000, 1000), Quaternion::identity);
  EXPECT_EQ(make.Result(), nullptr);
  Step();
  GameObject* instance = make.Result();
  ASSERT_NE(instance, nullptr) << make.error();
  EXPECT_EQ(instance->name(), "Cube (Clone)");
  EXPECT_FALSE(instance->isTemplate());
  EXPECT_EQ(instance->transform()->position(), Vector3(1000, 1000, 1000));
  EXPECT_EQ(instance->transform()->parent(), nullptr);
  // Taken before the release because the raw pointer must not be followed once ReleaseInstance has
  // destroyed the object.
  Ref<GameObject> alive(instance);

  EXPECT_TRUE(Catalog::ReleaseInstance(instance));
  EXPECT_FALSE(alive);
  EXPECT_FALSE(make.IsValid());
  EXPECT_EQ(Catalog::loadedAssetCount(), 0u) << "the template went with its last instance";

  auto* parent = GameObject::Create("Parent")->transform();
  // The final false leaves the instance untracked: ReleaseInstance refuses it, returns false and
  // leaves it alive. Its owner has to keep the handle, as releasing that is what destroys it here.
  auto child = Catalog::InstantiateAsync("Cube", Vector3(0, 1, 0), Quaternion::identity, parent, false);
  Ref<GameObject> childRef(child.WaitForCompletion());
  ASSERT_TRUE(childRef);
  EXPECT_EQ(childRef->transform()->parent(), parent);
  EXPECT_FALSE(Catalog::ReleaseInstance(childRef.get())) << "not tracked";
  EXPECT_TRUE(childRef);
  Catalog::Release(child);
  EXPECT_FALSE(childRef) << "releasing the handle destroys the instance";

  EXPECT_FALSE(Catalog::ReleaseInstance(GameObject::Create("Stranger")));
  EXPECT_FALSE(Catalog::ReleaseInstance(nullptr));

  auto unknown = Catalog::InstantiateAsync("Greeting", Vector3(), Quaternion::identity);
  unknown.WaitForCompletion();
  EXPECT_EQ(unknown.Status(), AsyncOperationStatus::Failed) << "a text asset is no template";

  // The parent is destroyed between the request and the run, so the operation has to notice the
  // loss when it runs and fail with an error that mentions the parent.
  auto orphan = Catalog::InstantiateAsync("Cube", Vector3(), Quaternion::identity, parent);
  Object::DestroyImmediate(parent->gameObject());
  orphan.WaitForCompletion();
  EXPECT_NE(orphan.error().find("parent"), std::string::npos) << orphan.error();
}

}  // namespace
