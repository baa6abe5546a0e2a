// The instance handle, from the host and from scripts.
#include <gtest/gtest.h>

#include "ScriptEval.h"
#include "helpers/GameObjectHelper.h"
#include "engine/CatalogFixture.h"
#include "engine/catalog/CatalogException.h"
#include "engine/catalog/CatalogProbes.h"
#include "engine/scene/Transform.h"

using namespace Engine;

namespace {

// Combines a catalogue-backed engine with a script environment, so the same handle can be driven
// from C++ and from script code.
class GameObjectHelperTest : public EngineTest::CatalogFixture, public ScriptEval {
 protected:
  // The script environment goes first, while the engine objects its scripts refer to still stand;
  // the fixture's own teardown comes after.
  void TearDown() override {
    env.reset();
    CatalogFixture::TearDown();
  }
  // The step comes before the tick, so a load that finishes in the step can reach a waiting script
  // in the same frame.
  void Frame() {
    Step();
    Env().Tick();
  }
};

TEST_F(GameObjectHelperTest, LoadPlacesOneInstanceAwayFromThePlayingField) {
  auto helper = std::make_shared<GameObjectHelper>("Cube");
  EXPECT_EQ(helper->Name, "Cube");
  auto task = helper->Load();
  EXPECT_EQ(helper->gameObject(), nullptr) << "absent while the instantiation runs";
  EXPECT_FALSE(task.IsCompleted());
  Step();
  ASSERT_TRUE(task.IsCompleted());
  GameObject* instance = task.Result();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(helper->gameObject(), instance);
  EXPECT_EQ(instance->transform()->position(), Vector3(1000, 1000, 1000));
  EXPECT_EQ(instance->transform()->rotation(), Quaternion::identity);
  EXPECT_EQ(instance->transform()->parent(), nullptr);
  EXPECT_EQ(instance->name(), "Cube (Clone)");

  // A Ref turns false once its object is destroyed, so it can be tested after the release, where
  // the raw pointer would dangle.
  Ref<GameObject> alive(instance);
  helper->Release();
  EXPECT_FALSE(alive) << "the catalogue destroys the released instance";
  EXPECT_EQ(helper->gameObject(), nullptr);
  helper->Release();  // again: nothing to do
  EXPECT_EQ(Catalog::loadedAssetCount(), 0u);
}

TEST_F(GameObjectHelperTest, ReleaseBeforeLoadDoesNothingAndFailuresFailTheTask) {
  auto idle = std::make_shared<GameObjectHelper>("Cube");
  idle->Release();
  EXPECT_EQ(Catalog::pendingCount(), 0u);

  auto missing = std::make_shared<GameObjectHelper>("Nowhere");
  auto task = missing->Load();
  Step();
  ASSERT_TRUE(task.IsFaulted());
  EXPECT_THROW(task.Result(), CatalogException);
  EXPECT_EQ(missing->gameObject(), nullptr);
}

// Both loads start before the step, so two instances come to exist while the handle keeps track of
// the second. One release destroys that one and leaves the older alive, so a caller must release
// before loading again.
TEST_F(GameObjectHelperTest, SecondLoadKeepsOnlyTheNewerInstance) {
  auto helper = std::make_shared<GameObjectHelper>("Cube");
  auto first = helper->Load();
  auto second = helper->Load();
  Step();
  Ref<GameObject> older(first.Result());
  Ref<GameObject> newer(second.Result());
  ASSERT_TRUE(older && newer);
  helper->Release();
  EXPECT_FALSE(newer);
  EXPECT_TRUE(older) << "the handle does not guard against a second load";
}

TEST_F(GameObjectHelperTest, ScriptsLoadAwaitAndReleaseInstances) {
  Env().Eval(R"(
    globalThis.h = new host.GameObjectHelper('Tower');
    globalThis.seen = 'pending';
    h.Load().then(go => { seen = go.name + ':' + (h.gameObject === go); });
  )", "test");
  EXPECT_TRUE(Eval<bool>("h.gameObject === null"));
  EXPECT_EQ(Eval<std::string>("h.Name"), "Tower");
  Frame();
  Frame();
  // The second half compares by identity: the promise and the gameObject property hand the script
  // the same object for one instance.
  EXPECT_EQ(Eval<std::string>("seen"), "Tower (Clone):true");
  EXPECT_NE(GameObject::Find("Tower (Clone)"), nullptr);
  Env().Eval("h.Release()", "test");
  EXPECT_EQ(GameObject::Find("Tower (Clone)"), nullptr);

  // The released handle is used again under a new name, so Load goes by the name set at the time
  // of the call.
  Env().Eval(R"(
    h.Name = 'Nowhere';
    h.Load().catch(e => { seen = 'failed: ' + e.message; });
  )", "test");
  Frame();
  Frame();
  EXPECT_NE(Eval<std::string>("seen").find("failed: Catalog: no location for key \"Nowhere\""), std::string::npos)
      << Eval<std::string>("seen");
}

// A release while the instantiation still runs cancels it: the script's await hears of it.
TEST_F(GameObjectHelperTest, AReleaseWhileLoadingRejectsTheScriptsAwait) {
  // Holding the load keeps it running across frames, so the release below is sure to meet an
  // unfinished instantiation.
  CatalogProbes::HoldLoads("Tower");
  Env().Eval(R"(
    globalThis.h = new host.GameObjectHelper('Tower');
    globalThis.seen = 'pending';
    h.Load().then(() => { seen = 'loaded'; }, e => { seen = 'rejected: ' + e.message; });
  )", "test");
  Frame();
  EXPECT_EQ(Eval<std::string>("seen"), "pending");
  Env().Eval("h.Release()", "test");
  Frame();
  Frame();
  EXPECT_EQ(Eval<std::string>("seen"), "rejected: the task was canceled");
  // The hold is lifted after the rejection was seen: the script hears of the cancellation without
  // the held load having to finish.
  CatalogProbes::ReleaseHeld("Tower");
}

}  // namespace
