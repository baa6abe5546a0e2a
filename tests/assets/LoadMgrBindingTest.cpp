// The loader as scripts see it, against the fixture catalogue.
#include <gtest/gtest.h>

#include <string>

#include "LoadMgrFixture.h"
#include "ScriptEval.h"
#include "engine/task/MainThreadQueue.h"
#include "skill/TransformUtility.h"

namespace {

// Runs script code against the same one loader that the C++ side checks, so a test can act in
// script and assert natively, or the other way round. The base fixture supplies catalogue and
// clock, and ScriptEval supplies the environment.
class LoadMgrBindingTest : public LoadMgrFixture, public ScriptEval {
 protected:
  void SetUp() override {
    LoadMgrFixture::SetUp();
    // The loader is fetched before the hooks are read, so the saved values are the ones in force
    // while it is the only loader.
    LoadMgr::Ins();
    loadFunc = TransformUtility::loadFunc;
    removeFunc = TransformUtility::removeFunc;
  }
  // A script-made loader takes the spawn hooks for the rest of the run; other tests expect
  // the first loader's.
  void TearDown() override {
    // The script environment goes first, while the engine objects its values may refer to still
    // exist; the base TearDown resets the engine last.
    env.reset();
    TransformUtility::loadFunc = loadFunc;
    TransformUtility::removeFunc = removeFunc;
    LoadMgrFixture::TearDown();
  }
  std::decay_t<decltype(TransformUtility::loadFunc)> loadFunc;
  std::decay_t<decltype(TransformUtility::removeFunc)> removeFunc;
  // What a script sees when the body throws, or "no error".
  std::string ScriptError(const std::string& body) {
    // The body is spliced in as statements, so its own value is dropped and only a throw changes
    // the result.
    return Eval<std::string>("(function () { try { " + body +
                             "; return 'no error'; } catch (e) { return e.message; } })()");
  }
  // Names declared in one call stay visible in later ones, which is how the tests go on using m, a
  // and list.
  void Run(const std::string& code) { Env().Eval(code, "test"); }
  // A frame, then the script side's promise jobs.
  void Frame() {
    // Engine work finishes first, then queued main-thread work, then script jobs, so a load that
    // completes in this frame can reach its then callback in the same frame.
    Step();
    Engine::MainThreadQueue::Drain();
    Env().Tick();
  }
};

TEST_F(LoadMgrBindingTest, MembersReachTheOneLoader) {
  EXPECT_TRUE(Eval<bool>("const m = host.LoadMgr.Ins; m === host.LoadMgr.Ins"));
  EXPECT_FALSE(Eval<bool>("m.init"));
  Run("m.LoadContentCatalogAsync()");
  EXPECT_TRUE(LoadMgr::Ins().init);
  EXPECT_TRUE(Eval<bool>("m.Has('Arrow', 'GameObject') && !m.Has('Arrow', 'TextAsset')"));
  EXPECT_EQ(Eval<std::string>("m.GuidToName('a0000000000000000000000000000001', 'GameObject')"), "Arrow");
  EXPECT_TRUE(Eval<bool>("m.GuidToName('Nowhere', 'GameObject') === null"));
  EXPECT_EQ(Eval<std::string>("m.LoadGameObject(' Arrow ').name"), "Arrow");
  EXPECT_TRUE(Eval<bool>("m.IsLoaded('Arrow') && m.LoadMaterial('Arrow') === null"));

  EXPECT_EQ(Eval<std::string>("const a = m.Get('Arrow'); a.name"), "Arrow (Clone)001");
  EXPECT_EQ(Eval<float>("m.Get('Bolt', new host.Engine.Vector3(1, 2, 3), host.Engine.Quaternion.identity).transform.position.y"), 2);
  Run("m.Release(a)");
  EXPECT_FALSE(Eval<bool>("a.activeSelf"));
  // The released instance is used again: Get made 001, Release put it back, and this spawn returns
  // 001 instead of making 002.
  EXPECT_EQ(Eval<std::string>("m.LoadInPool(m.LoadGameObject('Arrow'), host.Engine.Vector3.zero, host.Engine.Quaternion.identity).name"),
            "Arrow (Clone)001");

  Run("m.init = false");
  EXPECT_FALSE(LoadMgr::Ins().init);
}

TEST_F(LoadMgrBindingTest, OverloadsByCountRefuseOtherForms) {
  // The argument count picks the form and the types must then fit it: three arguments suit Get,
  // but not as numbers, and LoadScene needs a numeric mode as its second.
  const std::pair<const char*, const char*> cases[] = {
      {"host.LoadMgr.Ins.Get()", "invalid arguments to Get"},
      {"host.LoadMgr.Ins.Get('Arrow', 1)", "invalid arguments to Get"},
      {"host.LoadMgr.Ins.Get(1, 2, 3)", "invalid arguments to Get"},
      {"host.LoadMgr.Ins.LoadScene('Arena')", "invalid arguments to LoadScene"},
      {"host.LoadMgr.Ins.LoadScene('Arena', 'additive')", "invalid arguments to LoadScene"},
      {"host.LoadMgr.Ins.LoadScene('Arena', 1, true, 2)", "invalid arguments to LoadScene"},
  };
  for (const auto& [body, message] : cases) EXPECT_EQ(ScriptError(body), message) << body;
}

TEST_F(LoadMgrBindingTest, TasksListsAndReferences) {
  Run(
      "globalThis.seen = [];"
      "const m = host.LoadMgr.Ins;"
      "m.PreLoad('Notes').then(() => seen.push('preloaded'));"
      "m.LoadScene('Arena', 1).then((s) => seen.push('scene ' + s.name));"
      "const list = m.LoadListAsync(['Bolt'], () => seen.push('listed'));");
  for (int i = 0; i < 3; ++i) Frame();
  // Sorting keeps the check independent of the order in which the three loads finish.
  EXPECT_EQ(Eval<std::string>("seen.sort().join()"), "listed,preloaded,scene Arena");
  EXPECT_TRUE(Eval<bool>("list.IsValid()"));
  Run("m.ReleaseList(list)");
  Step(0.25f, 20);  // instances being preloaded count as out; the checks come every 2 s
  EXPECT_FALSE(Eval<bool>("list.IsValid()"));
  EXPECT_FALSE(LoadMgr::Ins().IsLoaded("Bolt"));

  Run("m.PreloadInPoolWait(new host.Engine.AssetReference('a0000000000000000000000000000001'))");
  // A load started through a reference is cached under its guid, not under the address Arrow.
  auto* arrow = LoadMgr::Ins().FormCache<Engine::GameObject>("a0000000000000000000000000000001");
  ASSERT_NE(arrow, nullptr);
  EXPECT_NE(PoolOf(arrow), nullptr);
  Run("m.CreatePool(m.LoadGameObject('Stone'), null)");
  EXPECT_TRUE(LoadMgr::Ins().spawnPool().prefabs.ContainsKey("Stone"));

  Run("m.Destroy()");
  // Destroy empties the pools but leaves the catalogue's locators, which need their own call
  // below.
  EXPECT_EQ(LoadMgr::Ins().spawnPool().prefabs.Count(), 0);
  Run("m.RemoveResourceLocators()");
  EXPECT_TRUE(Engine::Catalog::ResourceLocators().empty());
}

TEST_F(LoadMgrBindingTest, ScriptsResetTheCatalogueThroughItsStaticInterface) {
  LoadMgr::Ins().LoadContentCatalogAsync();
  ASSERT_FALSE(Engine::Catalog::ResourceLocators().empty());
  EXPECT_EQ(ScriptError("host.Engine.Catalog.Clear()"), "no error");
  EXPECT_TRUE(Engine::Catalog::ResourceLocators().empty());
  EXPECT_FALSE(Engine::Catalog::initialized());
  EXPECT_EQ(ScriptError("new host.Engine.Catalog()"), "invalid arguments to Engine.Catalog constructor");
}

TEST_F(LoadMgrBindingTest, AScriptMadeLoaderHasItsOwnPoolAndTakesTheSpawnHooks) {
  Engine::GameObject* prefab = Loaded().LoadGameObject("Arrow");
  // Clearing the log ensures that the pool error comes from constructing the second loader.
  log.Clear();
  EXPECT_FALSE(Eval<bool>("const own = new host.LoadMgr(); own === host.LoadMgr.Ins"));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "A pool with the name 'Res' already exists."));
  // The prefab came from the first loader, yet the instance lands under the new loader's pool,
  // which shows that the hook was replaced.
  auto* go = TransformUtility::loadFunc(prefab, Engine::Vector3::zero, Engine::Quaternion::identity);
  ASSERT_NE(go, nullptr);
  EXPECT_NE(go->transform()->parent(), LoadMgr::Ins().spawnPool().transform());
  EXPECT_EQ(go->transform()->parent()->name(), "ResPool");
}

}  // namespace
