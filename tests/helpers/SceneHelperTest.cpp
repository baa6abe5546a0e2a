// The scene handle, from the host and from scripts, over the fixture catalogue copied into a
// packaged content folder (the asset loader loads it on the handle's first load).
#include <gtest/gtest.h>

#include <filesystem>

#include "ScriptEval.h"
#include "assets/LoadMgr.h"
#include "helpers/SceneHelper.h"
#include "engine/catalog/CatalogException.h"
#include "engine/catalog/CatalogProbes.h"
#include "engine/loop/Engine.h"
#include "engine/resources/TextAsset.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneManager.h"
#include "foundation/ContentFixture.h"
#include "foundation/LocaraHelper.h"

using namespace Engine;

namespace {

// Runs the engine on a hand-driven clock over a content folder of its own, with a script
// environment for the tests that need one.
class SceneHelperTest : public ContentFixture, public ScriptEval {
 protected:
  // The content fixture comes first because the copy at the end needs its packaged folder. LoadMgr
  // is a singleton, so its locators are removed to make each test's first scene load fetch the
  // catalogue again.
  void SetUp() override {
    ContentFixture::SetUp();
    Engine::Reset();
    LoadMgr::Ins().RemoveResourceLocators();
    clock = std::make_shared<ManualClock>();
    Time::SetClock(clock);
    std::filesystem::copy(std::string(VORN_TEST_FIXTURES) + "/catalog", packaged + "/assetbundle",
                          std::filesystem::copy_options::recursive);
  }
  // The script environment goes before the engine reset. The clock is static state of Time, so the
  // real one is put back for whatever test follows.
  void TearDown() override {
    env.reset();
    LoadMgr::Ins().RemoveResourceLocators();
    Engine::Reset();
    Time::SetClock(std::make_shared<RealClock>());
    ContentFixture::TearDown();
  }
  // Clock and engine move by the same 0.05 s, then scripts get their tick. Tests written purely in
  // C++ have no environment, hence the check.
  void Frame() {
    clock->Advance(0.05f);
    Engine::step(0.05f);
    if (env) env->Tick();
  }
  // Looks for an object of the scene by name; Floor appears when Arena is activated, which makes
  // it the sign of activation in these tests.
  static bool Placed(const char* name) { return GameObject::Find(name) != nullptr; }

  std::shared_ptr<ManualClock> clock;
};

TEST_F(SceneHelperTest, LoadMakesSureOfTheCatalogueAndAwaitsTheScene) {
  auto helper = std::make_shared<SceneHelper>("Arena");
  EXPECT_FALSE(helper->isLoading);
  // The checks that follow run before any frame, so they show what Load does within the call
  // itself: the catalogue is ready, the scene is not.
  auto task = helper->Load(LoadSceneMode::Additive, true);
  EXPECT_TRUE(LoadMgr::Ins().init) << "the loader's catalogue is loaded before the scene load starts";
  EXPECT_TRUE(helper->isLoading);
  EXPECT_FALSE(task.IsCompleted());
  Frame();
  ASSERT_TRUE(task.IsCompleted());
  SceneInstance scene = task.Result();
  EXPECT_EQ(scene.name(), "Arena");
  EXPECT_TRUE(scene.Scene().IsValid());
  EXPECT_TRUE(Placed("Floor"));

  helper->ActivateAsync();  // loaded with activation: nothing
  Frame();
  // Two scenes: the one that is there from the start and Arena, loaded additively.
  EXPECT_EQ(SceneManager::sceneCount(), 2);

  // The second call comes before the unload has had a frame to run, and must not start another
  // one.
  helper->Release();
  helper->Release();
  Frame();
  EXPECT_FALSE(Placed("Floor"));
  EXPECT_EQ(SceneManager::sceneCount(), 1) << "unloaded once";
  EXPECT_TRUE(helper->isLoading) << "never reset";
  // A release after the unload has finished starts no catalogue operation either.
  helper->Release();
  Frame();
  EXPECT_EQ(Catalog::pendingCount(), 0u);
}

TEST_F(SceneHelperTest, ActivationOfAHeldBackScene) {
  auto helper = std::make_shared<SceneHelper>("Arena");
  helper->ActivateAsync();  // before any load: nothing
  helper->Release();
  EXPECT_EQ(Catalog::pendingCount(), 0u);

  // With false as the second argument the scene is loaded but not activated, until ActivateAsync
  // asks for it.
  auto task = helper->Load(LoadSceneMode::Additive, false);
  helper->ActivateAsync();  // the load still runs: finished first, then activated once
  EXPECT_FALSE(Placed("Floor")) << "the activation itself comes later";
  Frame();
  EXPECT_TRUE(Placed("Floor"));
  ASSERT_TRUE(task.IsCompleted());
  // The scene is active by now, so this call must leave the count at two.
  helper->ActivateAsync();
  Frame();
  EXPECT_EQ(SceneManager::sceneCount(), 2) << "activated once";

  // A second handle on the same address loads a further copy of the scene. While held back it is
  // not counted, so the count goes from 2 to 3 at its activation, not at its load.
  auto later = std::make_shared<SceneHelper>("Arena");
  auto second = later->Load(LoadSceneMode::Additive, false);
  Frame();
  EXPECT_EQ(SceneManager::sceneCount(), 2) << "held back";
  later->ActivateAsync();
  Frame();
  EXPECT_EQ(SceneManager::sceneCount(), 3);
}

TEST_F(SceneHelperTest, CatalogueFromAnUpdateStillFindsTheBundlesTheUpdateDidNotChange) {
  // As the boot road installs it: files in the update folders override packaged ones.
  Catalog::SetInternalIdTransform([](const ResourceLocation& l) { return LocaraHelper::GetResPath(l.InternalId); });
  // The update ships a catalogue and one changed bundle; the scene's bundle stays packaged.
  Put(writable + "/assetbundle/catalog.json", R"({
    "bundles": [ { "name": "main", "file": "bundles/main.json" }, { "name": "levels", "file": "bundles/levels.json" } ],
    "assets": [ { "address": "Greeting", "type": "TextAsset", "bundle": "main" },
                { "address": "Arena", "type": "Scene", "bundle": "levels" } ] })");
  Put(writable + "/assetbundle/bundles/main.json",
      R"({"assets": [{"name": "Greeting", "type": "TextAsset", "text": "updated"}]})");
  auto helper = std::make_shared<SceneHelper>("Arena");
  auto task = helper->Load(LoadSceneMode::Additive, true);
  Frame();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_FALSE(task.IsFaulted());
  EXPECT_TRUE(Placed("Floor"));
  // Reading the changed bundle as well proves that the override was in effect and that the scene
  // did not simply come from an untouched packaged catalogue.
  auto greeting = Catalog::LoadAssetAsync("Greeting");
  ASSERT_NE(greeting.WaitForCompletion(), nullptr) << greeting.error();
  EXPECT_EQ(static_cast<TextAsset*>(greeting.Result())->text(), "updated");
}

// Load itself does not throw: the error is kept in the task and comes out of Result. Though the
// mode is Single, the failure leaves the starting scene in place.
TEST_F(SceneHelperTest, FailedLoadFailsTheTaskWithTheCatalogueError) {
  auto helper = std::make_shared<SceneHelper>("Nowhere");
  auto task = helper->Load(LoadSceneMode::Single, true);
  Frame();
  ASSERT_TRUE(task.IsFaulted());
  EXPECT_THROW(task.Result(), CatalogException);
  helper->Release();  // the failed load's handle is still valid: no scene, nothing happens
  Frame();
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneHelperTest, ScriptsLoadActivateAndReleaseScenes) {
  Env().Eval(R"(
    globalThis.s = new host.SceneHelper('Arena');
    globalThis.seen = 'pending';
    s.Load(1, false).then(scene => { seen = scene.name + ':' + scene.activated; });
  )", "test");
  EXPECT_TRUE(Eval<bool>("s.isLoading"));
  EXPECT_EQ(Eval<std::string>("s.Name"), "Arena");
  Frame();
  Frame();
  // The promise resolves once the scene is loaded, even though it is not activated yet; a script
  // that holds a scene back has to activate it itself.
  EXPECT_EQ(Eval<std::string>("seen"), "Arena:false");
  EXPECT_FALSE(Placed("Floor"));
  Env().Eval("s.ActivateAsync()", "test");
  Frame();
  EXPECT_TRUE(Placed("Floor"));
  Env().Eval("s.Release()", "test");
  Frame();
  EXPECT_FALSE(Placed("Floor"));

  // The same handle serves again after its release, now with a name the catalogue does not know.
  Env().Eval(R"(
    s.Name = 'Nowhere';
    s.Load(0, true).catch(e => { seen = 'failed: ' + e.message; });
  )", "test");
  Frame();
  Frame();
  EXPECT_NE(Eval<std::string>("seen").find("no location for key \"Nowhere\""), std::string::npos)
      << Eval<std::string>("seen");
}

// A release while the scene load still runs cancels it: the script's await hears of it.
TEST_F(SceneHelperTest, AReleaseWhileLoadingRejectsTheScriptsAwait) {
  CatalogProbes::HoldLoads("Arena");
  Env().Eval(R"(
    globalThis.s = new host.SceneHelper('Arena');
    globalThis.seen = 'pending';
    s.Load(1, true).then(() => { seen = 'loaded'; }, e => { seen = 'rejected: ' + e.message; });
  )", "test");
  Frame();
  EXPECT_EQ(Eval<std::string>("seen"), "pending");
  // The release also starts the unload, which cannot end before the held load does, so the hold
  // has to be lifted before the frames below.
  Env().Eval("s.Release()", "test");
  CatalogProbes::ReleaseHeld("Arena");  // the unload waits for the load it ends
  Frame();
  Frame();
  EXPECT_EQ(Eval<std::string>("seen"), "rejected: the task was canceled");
  // The load was asked to activate the scene, yet after the release nothing of it may remain.
  EXPECT_FALSE(Placed("Floor"));
}

}  // namespace
