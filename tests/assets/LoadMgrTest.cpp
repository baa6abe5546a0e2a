// The asset loader against a small fixture catalogue: the content catalogue, caches by
// address, pooled preloads, list loads and their release, spawning and giving back, scenes,
// and the teardown of a game reload.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "LoadMgrFixture.h"
#include "engine/catalog/AssetReference.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/TextAsset.h"
#include "engine/timeline/TimelineAsset.h"
#include "skill/BulletAsset.h"
#include "skill/TransformUtility.h"

namespace {

using Engine::CatalogProbes;
using Engine::Quaternion;
using Engine::Vector3;

// The first two resolve to the addresses Arrow and Bolt. The third resolves to Lost, whose load
// fails, unlike a malformed guid, which never yields a valid reference.
const std::string kArrowGuid = "a0000000000000000000000000000001";
const std::string kBoltGuid = "b0000000000000000000000000000002";
const std::string kLostGuid = "c0000000000000000000000000000003";

class LoadMgrTest : public LoadMgrFixture {};

TEST_F(LoadMgrTest, WithoutACatalogueNothingIsFound) {
  auto& loader = LoadMgr::Ins();
  EXPECT_FALSE(loader.init);
  EXPECT_EQ(loader.LoadGameObject("Arrow"), nullptr);
  EXPECT_FALSE(loader.Has("Arrow", "GameObject"));
  // Without a catalogue the answer is an empty string; with one loaded, an unknown key gives no
  // value at all.
  EXPECT_EQ(loader.GuidToName(kArrowGuid, "GameObject"), std::string());
  Engine::AssetReference arrow(kArrowGuid);
  // The request is dropped without leaving an entry, so nothing stale remains in preloadMap.
  loader.PreloadInPool(arrow);
  EXPECT_FALSE(arrow.IsValid());
  EXPECT_TRUE(loader.preloadMap.empty());
}

TEST_F(LoadMgrTest, AFailedCatalogueLoadIsLoggedAndTriedAgain) {
  std::filesystem::remove(packaged + "/assetbundle/catalog.json");
  auto& loader = LoadMgr::Ins();
  loader.LoadContentCatalogAsync();
  // init stays false after a failure, and that is what allows the next call to try again.
  EXPECT_FALSE(loader.init);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "catalog.json cannot be loaded"));
  PutCatalogue();
  // Cached lookups are dropped so that the restored file is looked for afresh.
  FileUtils::Ins().ClearCache();
  loader.LoadContentCatalogAsync();
  EXPECT_TRUE(loader.init);
  EXPECT_TRUE(loader.Has("Arrow", "GameObject"));
  // The failed attempt left no locator behind, so the successful one is the only entry.
  EXPECT_EQ(Engine::Catalog::ResourceLocators().size(), 1u);
  // Loaded once: a further call reads nothing.
  std::filesystem::remove(packaged + "/assetbundle/catalog.json");
  loader.LoadContentCatalogAsync();
  EXPECT_EQ(Engine::Catalog::ResourceLocators().size(), 1u);
}

TEST_F(LoadMgrTest, AnUpdatedCatalogueCopyWinsOverThePackagedOne) {
  // This copy lists only Bolt, so a missing Arrow below proves that the writable catalogue
  // replaces the packaged one and is not merged with it.
  Put(writable + "/assetbundle/catalog.json",
      R"({"bundles": [{"name": "units", "file": "bundles/units.json"}],
          "assets": [{"address": "Bolt", "type": "GameObject", "bundle": "units"}]})");
  Put(writable + "/assetbundle/bundles/units.json", R"({"assets": [{"name": "Bolt", "type": "GameObject", "object": {}}]})");
  auto& loader = Loaded();
  EXPECT_TRUE(loader.Has("Bolt", "GameObject"));
  EXPECT_FALSE(loader.Has("Arrow", "GameObject"));
}

TEST_F(LoadMgrTest, LookupsByAddressAndGuid) {
  auto& loader = Loaded();
  struct Case {
    std::string key, type;
    bool has;
    std::optional<std::string> name;
  };
  // A guid and an address lead to the same name. A given type must match, while an empty type
  // accepts whatever is at the address: Notes fails as a GameObject but is found without a type.
  const Case cases[] = {
      {"Arrow", "GameObject", true, "Arrow"},
      {kArrowGuid, "GameObject", true, "Arrow"},
      {"Notes", "GameObject", false, std::nullopt},
      {"Notes", "", true, "Notes"},
      {" Arrow", "GameObject", false, std::nullopt},  // taken as given
      {"Nowhere", "", false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + "/" + c.type);
    EXPECT_EQ(loader.Has(c.key, c.type), c.has);
    EXPECT_EQ(loader.GuidToName(c.key, c.type), c.name);
  }
}

TEST_F(LoadMgrTest, ATemplateLoadsOnceWhateverBlanksSurroundItsAddressAndIsPooled) {
  auto& loader = Loaded();
  auto* arrow = loader.LoadGameObject("  Arrow\t");
  // Blanks and tabs are trimmed before the cache is consulted, so both spellings share one entry
  // and the load count stays at 1.
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(loader.LoadGameObject("Arrow"), arrow);
  EXPECT_EQ(CatalogProbes::LoadCount("Arrow"), 1);
  EXPECT_TRUE(loader.IsLoaded("Arrow"));
  EXPECT_TRUE(loader.IsLoaded(" Arrow "));
  EXPECT_FALSE(loader.IsLoaded("Bolt"));

  // Its per-template pool preloads five instances over frames after 0.1 s; no second pool.
  auto* record = PoolOf(arrow);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->preloadTime);
  EXPECT_TRUE(record->cullDespawned);
  EXPECT_EQ(record->totalCount(), 0);
  // Twelve steps of 0.05 s make 0.6 s, which covers the 0.1 s delay and leaves 0.5 s for the five
  // instances.
  Step(0.05f, 12);
  EXPECT_EQ(record->totalCount(), 5);
  loader.LoadGameObject("Arrow");
  EXPECT_EQ(loader.spawnPool().prefabs.Count(), 1);

  // Another type under a cached name is refused.
  EXPECT_EQ(loader.LoadAsset<Engine::TextAsset>("Notes")->text(), "pooled notes");
  EXPECT_EQ(loader.LoadAsset<Engine::TextAsset>("Arrow"), nullptr);  // no text at that address
}

TEST_F(LoadMgrTest, MaterialsAndTexturesLoadByAddress) {
  auto& loader = Loaded();
  Engine::Material* material = loader.LoadMaterial("Glow");
  ASSERT_NE(material, nullptr);
  EXPECT_FLOAT_EQ(material->GetFloat("_Alpha"), 0.5f);
  Engine::Texture2D* texture = loader.LoadTexture2D("Badge");
  ASSERT_NE(texture, nullptr);
  EXPECT_GT(texture->width(), 0);
  EXPECT_EQ(loader.LoadTexture2D("Glow"), nullptr);  // a material is no texture
}

TEST_F(LoadMgrTest, ACachedObjectOfAnotherTypeIsAnInvalidCast) {
  auto& loader = Loaded();
  // Stone has both a text and a template. The untyped preload caches the text, so the later
  // request for a template meets an object of the wrong type and throws instead of returning null.
  auto task = loader.PreLoad("Stone");  // untyped: the first location, the text
  Step();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_THROW(loader.LoadGameObject("Stone"), std::logic_error);
}

TEST_F(LoadMgrTest, AFailedLoadStaysFailed) {
  auto& loader = Loaded();
  CatalogProbes::FailLoads("Arrow");
  EXPECT_EQ(loader.LoadGameObject("Arrow"), nullptr);
  CatalogProbes::StopFailing("Arrow");
  // The failed load stays in the cache, so no new attempt is made even though loading would now
  // work.
  EXPECT_EQ(loader.LoadGameObject("Arrow"), nullptr);
  // IsLoaded tells that an entry exists, not that it holds an object; callers still have to check
  // the pointer for null.
  EXPECT_TRUE(loader.IsLoaded("Arrow"));
  EXPECT_EQ(CatalogProbes::LoadCount("Arrow"), 0);
}

TEST_F(LoadMgrTest, RunningLoadsAreWaitedForOnlyWhenTheLoaderStartedThemByAddress) {
  auto& loader = Loaded();
  // A held load stays unfinished until released, which exposes the difference between the two
  // paths: a load begun by reference is not waited for by address, while one begun by address is
  // joined by the next request.
  CatalogProbes::HoldLoads("Arrow");
  Engine::AssetReference arrow(kArrowGuid);
  loader.PreloadInPool(arrow);
  EXPECT_TRUE(arrow.IsValid());
  EXPECT_EQ(loader.LoadGameObject("Arrow"), nullptr);  // held by the reference's load: no wait
  EXPECT_EQ(loader.FormCache<Engine::GameObject>(kArrowGuid), nullptr);
  CatalogProbes::ReleaseHeld("Arrow");
  // Releasing the hold is followed by a step, after which the prefab is cached under its guid and
  // has a pool.
  Step();
  auto* prefab = loader.FormCache<Engine::GameObject>(kArrowGuid);
  ASSERT_NE(prefab, nullptr);
  EXPECT_NE(PoolOf(prefab), nullptr);

  CatalogProbes::HoldLoads("Bolt");
  EXPECT_EQ(loader.LoadGameObject("Bolt"), nullptr);  // still running after the wait
  CatalogProbes::ReleaseHeld("Bolt");
  EXPECT_NE(loader.LoadGameObject("Bolt"), nullptr);  // the same load, waited for
  EXPECT_EQ(CatalogProbes::LoadCount("Bolt"), 1);
}

TEST_F(LoadMgrTest, PreloadingByReferenceStartsOneLoadAndReportsFailures) {
  auto& loader = Loaded();
  Engine::AssetReference first(kBoltGuid), second(kBoltGuid), invalid("not-a-guid"), lost(kLostGuid);
  loader.PreloadInPool(first);
  loader.PreloadInPool(second);
  loader.PreloadInPool(invalid);
  // Only the first reference to a guid carries the load. The second stays invalid, so code holding
  // it must fetch the object through the loader.
  EXPECT_FALSE(second.IsValid());
  EXPECT_FALSE(invalid.IsValid());
  // Three calls leave one entry: the repeated guid adds none, and neither does the malformed one.
  EXPECT_EQ(loader.preloadMap.size(), 1u);
  loader.PreloadInPool(lost);
  Step();
  EXPECT_EQ(CatalogProbes::LoadCount("Bolt"), 1);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Lost   加载失败"));

  Engine::AssetReference arrow(kArrowGuid);
  // The waiting form needs no step: the asset and its pool are there when the call returns.
  loader.PreloadInPoolWait(arrow);
  ASSERT_NE(arrow.Asset(), nullptr);
  EXPECT_NE(PoolOf(static_cast<Engine::GameObject*>(arrow.Asset())), nullptr);
}

TEST_F(LoadMgrTest, PreLoadCachesUnderTheAddressAskedForOrLogsWhatIsMissing) {
  auto& loader = Loaded();
  auto ok = loader.PreLoad(" Bolt ");
  // The entry appears under the trimmed address at once, before the load has finished.
  EXPECT_TRUE(loader.loadMap.count("Bolt"));
  auto twice = loader.PreLoad("Bolt");  // the first one still runs
  // A second preload of an address still in progress is refused with a faulted task rather than
  // joined to the first; once the object is cached, the same call simply completes.
  EXPECT_TRUE(twice.IsFaulted());
  Step();
  ASSERT_TRUE(ok.IsCompleted());
  EXPECT_FALSE(ok.IsFaulted());
  ASSERT_TRUE(loader.preloadAssetsMap.count("Bolt"));
  EXPECT_NE(PoolOf(static_cast<Engine::GameObject*>(loader.preloadAssetsMap["Bolt"].get())), nullptr);
  EXPECT_TRUE(loader.PreLoad("Bolt").IsCompleted());

  auto lost = loader.PreLoad("Lost");
  Step();
  EXPECT_TRUE(lost.IsCompleted());
  // A missing asset does not fault the task. It is only logged and its loadMap entry removed, so a
  // caller awaiting the task must look in the cache to learn whether the object arrived.
  EXPECT_FALSE(lost.IsFaulted());
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "找不到-->Lost"));
  EXPECT_EQ(loader.loadMap.count("Lost"), 0u);
}

TEST_F(LoadMgrTest, SpawningAndGivingBack) {
  auto& loader = Loaded();
  auto* a = loader.Get("Arrow", Vector3(1, 2, 3), Quaternion::identity);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(a->transform()->parent(), loader.spawnPool().transform());
  EXPECT_EQ(loader.Get("Nowhere"), nullptr);

  loader.Release(a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(loader.Get(" Arrow "), a);

  // An object the pool does not know goes under the pool object and is destroyed.
  Engine::Ref<Engine::GameObject> stranger(Engine::GameObject::Create("Stranger"));
  loader.RemoveToPool(stranger.get());
  EXPECT_EQ(stranger->transform()->parent(), loader.spawnPool().transform());
  Step();
  EXPECT_FALSE(stranger.alive());
  loader.RemoveToPool(nullptr);

  // Errors of the pool: logged for a missing template, thrown for an unknown name.
  EXPECT_EQ(loader.LoadInPool(static_cast<Engine::GameObject*>(nullptr), Vector3::zero, Quaternion::identity), nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "no template to spawn"));
  // Instance 001 was taken out again above, so a second one is made. Only 0.05 s has passed, less
  // than the 0.1 s preload delay, so no preloaded instance has used up a number.
  EXPECT_EQ(loader.LoadInPool("Arrow", Vector3::zero, Quaternion::identity)->name(), "Arrow (Clone)002");
  EXPECT_THROW(loader.LoadInPool("Cannon", Vector3::zero, Quaternion::identity), std::out_of_range);
}

TEST_F(LoadMgrTest, WithoutAnyTemplateAGivenBackObjectIsDestroyed) {
  auto& loader = LoadMgr::Ins();
  Engine::Ref<Engine::GameObject> go(Engine::GameObject::Create("Loose"));
  loader.Release(go.get());
  // With no template pooled, the object is not moved under the pool, unlike the stranger in the
  // test above; it is destroyed where it stands.
  EXPECT_EQ(go->transform()->parent(), nullptr);
  Step();
  EXPECT_FALSE(go.alive());
}

TEST_F(LoadMgrTest, TheSpawnHelpersGoThroughThePool) {
  auto& loader = Loaded();
  auto* prefab = loader.LoadGameObject("Bolt");
  auto* go = TransformUtility::loadFunc(prefab, Vector3::zero, Quaternion::identity);
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(loader.spawnPool().IsSpawned(go->transform()));
  // The remove hook puts the instance back instead of destroying it, so the pointer can still be
  // used afterwards.
  TransformUtility::removeFunc(go);
  EXPECT_FALSE(loader.spawnPool().IsSpawned(go->transform()));
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(LoadMgrTest, AListLoadCachesAndPoolsWhatIsNewThenCallsBack) {
  auto& loader = Loaded();
  auto* arrow = loader.LoadGameObject("Arrow");
  bool pooledAtCallback = false;
  int calls = 0;
  auto handle = loader.LoadListAsync({"Arrow", "Bolt", "Notes"}, [&] {
    ++calls;
    auto* bolt = static_cast<Engine::GameObject*>(loader.preloadAssetsMap["Bolt"].get());
    // Recorded inside the callback, because the promise under test is that pooling is done before
    // the caller is told.
    pooledAtCallback = bolt && PoolOf(bolt) != nullptr;
  });
  // The handle is registered as soon as the call returns, while the callback waits for a step.
  ASSERT_EQ(loader.preloadHandle.size(), 1u);
  EXPECT_EQ(calls, 0);
  Step();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(pooledAtCallback);
  const auto& list = *loader.preloadHandle.front().second;
  // Three addresses were asked for, but Arrow was cached already, so only two are recorded.
  // Releasing the list therefore leaves alone what it did not load.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->name(), "Bolt");
  EXPECT_EQ(list[1]->name(), "Notes");
  EXPECT_EQ(loader.preloadAssetsMap["Arrow"].get(), arrow);
  // Arrow and Bolt have pools; Notes is a text and gets none.
  EXPECT_EQ(loader.spawnPool().prefabs.Count(), 2);
  EXPECT_EQ(CatalogProbes::LoadCount("Arrow"), 1);
}

TEST_F(LoadMgrTest, ReleasingAListWaitsForItsInstancesThenGivesEverythingBack) {
  auto& loader = Loaded();
  auto handle = loader.LoadListAsync({"Bolt", "Notes"});
  Step();
  auto* out = loader.Get("Bolt");
  ASSERT_NE(out, nullptr);
  loader.ReleaseList(handle);
  // The entry goes at once, although the assets and the handle live on until the instance is back.
  EXPECT_TRUE(loader.preloadHandle.empty());
  Step(0.25f, 10);  // checks at 2 s and 4 s find the instance out
  EXPECT_TRUE(loader.preloadAssetsMap.count("Bolt"));
  EXPECT_TRUE(handle.IsValid());
  // This return is what lets the release go through: the next 2.5 s are longer than the 2 s
  // between checks, so one of them finds nothing out.
  loader.Release(out);
  Step(0.25f, 10);
  EXPECT_FALSE(loader.preloadAssetsMap.count("Bolt"));
  EXPECT_FALSE(loader.preloadAssetsMap.count("Notes"));
  EXPECT_EQ(loader.spawnPool().prefabs.Count(), 0);
  EXPECT_FALSE(handle.IsValid());
  EXPECT_EQ(Engine::Catalog::loadedAssetCount(), 0u);
  loader.ReleaseList(handle);  // no entry: nothing
}

TEST_F(LoadMgrTest, LoadSceneCompletesWithTheSceneOrTheError) {
  auto& loader = LoadMgr::Ins();
  auto arena = loader.LoadScene("Arena", Engine::LoadSceneMode::Additive);
  // The loader was fetched without its catalogue, so LoadScene must have loaded it on its own.
  EXPECT_TRUE(loader.init);
  EXPECT_FALSE(arena.IsCompleted());
  Step(0.05f, 2);
  ASSERT_TRUE(arena.IsCompleted());
  EXPECT_EQ(arena.Result().Scene().name(), "Arena");
  EXPECT_NE(Engine::GameObject::Find("Floor"), nullptr);

  auto missing = loader.LoadScene("Nowhere", Engine::LoadSceneMode::Additive);
  Step(0.05f, 2);
  EXPECT_TRUE(missing.IsFaulted());
  missing.Exception();
}

TEST_F(LoadMgrTest, DestroyEmptiesTheLoaderAndTheCatalogueCanBeLoadedAgain) {
  auto& loader = Loaded();
  // This instance is deliberately never released, to show that Destroy also removes what is still
  // out.
  Engine::Ref<Engine::GameObject> out(loader.Get("Arrow"));
  loader.LoadListAsync({"Bolt"});
  Step();
  loader.PreLoad("Notes");
  Step();
  loader.Destroy();
  EXPECT_TRUE(loader.preloadMap.empty());
  EXPECT_TRUE(loader.loadMap.empty());
  EXPECT_TRUE(loader.preloadAssetsMap.empty());
  EXPECT_TRUE(loader.preloadHandle.empty());
  EXPECT_EQ(loader.spawnPool().prefabs.Count(), 0);
  Step();
  EXPECT_FALSE(out.alive());
  EXPECT_EQ(Engine::Catalog::loadedAssetCount(), 0u);
  // Destroy gives up the assets but keeps the catalogue, so init stays true until the locators are
  // removed.
  EXPECT_TRUE(loader.init);

  const auto old = loader.resList;
  loader.RemoveResourceLocators();
  EXPECT_FALSE(loader.init);
  EXPECT_TRUE(Engine::Catalog::ResourceLocators().empty());
  EXPECT_TRUE(loader.Has("Arrow", "GameObject"));  // the old locator still answers
  loader.LoadContentCatalogAsync();
  EXPECT_TRUE(loader.init);
  EXPECT_NE(loader.resList, old);
  EXPECT_NE(loader.Get("Arrow"), nullptr);
  // The count runs on across Destroy: one load before it and one after the catalogue was loaded
  // again.
  EXPECT_EQ(CatalogProbes::LoadCount("Arrow"), 2);
}

}  // namespace

namespace {

class LoadMgrSkillTest : public LoadMgrFixture {
 protected:
  std::vector<std::string> PooledNames() {
    std::vector<std::string> names = LoadMgr::Ins().spawnPool().prefabs.Keys();
    // Sorted so that comparisons do not depend on the order in which the pools were created.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(LoadMgrSkillTest, ASkillAssetPoolsItsTemplatesAndItsEmptyEffect) {
  auto& loader = Loaded();
  auto* skill = loader.GetBullet(" FireBall ");
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(PooledNames(), std::vector<std::string>{"Puff"});  // the references still load
  Step();
  // Arrow and Bolt come through references and join only after a step, whereas Puff was pooled
  // during GetBullet itself.
  EXPECT_EQ(PooledNames(), (std::vector<std::string>{"Arrow", "Bolt", "Puff"}));
  EXPECT_TRUE(skill->bullet.IsValid());
  EXPECT_FALSE(skill->effect.IsValid());  // no reference set
}

TEST_F(LoadMgrSkillTest, ATimelinePoolsTheEffectsOfItsEffectTracks) {
  auto& loader = Loaded();
  ASSERT_NE(loader.LoadAsset<Engine::TimelineAsset>("Volley"), nullptr);
  // The timeline itself gets no pool; the step lets the effect it names load, and that template is
  // pooled.
  Step();
  EXPECT_EQ(PooledNames(), std::vector<std::string>{"Bolt"});
}

TEST_F(LoadMgrSkillTest, ReleasingAListOfSkillsGivesBackTheirTemplatesToo) {
  auto& loader = Loaded();
  bool done = false;
  auto handle = loader.LoadListAsync({"FireBall"}, [&] { done = true; });
  Step(0.05f, 2);
  ASSERT_TRUE(done);
  std::vector<std::string> recorded;
  for (const auto& item : *loader.preloadHandle.front().second) recorded.push_back(item->name());
  // The list grows beyond the one address asked for: the skill is followed by the templates it
  // brought in, and this record is what lets ReleaseList return all four.
  EXPECT_EQ(recorded, (std::vector<std::string>{"FireBall", "Puff", "Arrow", "Bolt"}));
  loader.ReleaseList(handle);
  // No instance was taken out, so the release is through after two frames, 0.1 s, without a wait
  // for a later check.
  Step(0.05f, 2);
  EXPECT_TRUE(PooledNames().empty());
  EXPECT_TRUE(loader.loadMap.empty());
  EXPECT_EQ(Engine::Catalog::loadedAssetCount(), 0u);
}

}  // namespace
