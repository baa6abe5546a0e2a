// Content catalogues, lookups, asset loads, handles and their reference counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CatalogFixture.h"
#include "engine/catalog/CatalogException.h"
#include "engine/log/Log.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/Transform.h"

using namespace Engine;
using EngineTest::CatalogFixture;
using EngineTest::Swatch;

namespace {

class CatalogLoadTest : public CatalogFixture {};

TEST_F(CatalogLoadTest, ContentCatalogueRegistersItsLocatorWhenItFinishes) {
  // The fixture has already loaded this catalogue; its locator has to go first, or the count of
  // one below would prove nothing.
  Catalog::ClearResourceLocators();
  auto load = Catalog::LoadContentCatalogAsync(Folder() + "/catalog.json");
  EXPECT_FALSE(load.IsDone());
  EXPECT_TRUE(Catalog::ResourceLocators().empty()) << "nothing happens inside the start";
  int called = 0;
  load.Completed([&](auto h) {
    ++called;
    EXPECT_EQ(h.Status(), AsyncOperationStatus::Succeeded);
  });
  // A single update both finishes the load and runs its callback.
  Step();
  ASSERT_EQ(called, 1);
  ASSERT_EQ(Catalog::ResourceLocators().size(), 1u);
  EXPECT_EQ(Catalog::ResourceLocators()[0], load.Result());
  EXPECT_TRUE(load.IsValid()) << "not released automatically";

  // Uses the handle's result to name the locator, which works only because the handle is still
  // held.
  Catalog::RemoveResourceLocator(load.Result());
  EXPECT_TRUE(Catalog::ResourceLocators().empty());
}

TEST_F(CatalogLoadTest, AutoReleasedCatalogueHandleIsInvalidAfterItsCallbacks) {
  Catalog::ClearResourceLocators();
  // With true the handle is released once its callbacks have run, so the callback is the place to
  // read the result; afterwards the handle gives nothing.
  auto load = Catalog::LoadContentCatalogAsync(Folder() + "/catalog.json", true);
  bool sawLocator = false;
  load.Completed([&](auto h) { sawLocator = h.Result() != nullptr; });
  Step();
  EXPECT_TRUE(sawLocator);
  EXPECT_FALSE(load.IsValid());
  // The registered locator does not depend on the handle and outlives it.
  EXPECT_EQ(Catalog::ResourceLocators().size(), 1u);
}

TEST_F(CatalogLoadTest, BadCatalogueFilesFailWithTheirPlace) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "catalog-bad";
  std::filesystem::create_directories(dir);
  // Each row is a whole catalogue and a part of the error it must give. Files may not leave the
  // catalogue's folder, neither through ".." nor by an absolute path. An address may repeat with
  // another type, as the fixture's "Stone" does, but not with the same one, and a GUID may name
  // only one address.
  struct Case {
    const char* text;
    const char* fragment;
  } cases[] = {
      {"{ \"bundles\": [ ", "damaged catalogue"},
      {"[1, 2]", "must be an object"},
      {R"({"bundles": [{"name": "b", "file": "../outside.json"}]})", "inside the catalogue's folder"},
      {R"({"bundles": [{"name": "b", "file": "/etc/passwd"}]})", "inside the catalogue's folder"},
      {R"({"assets": [{"address": "A", "type": "GameObject", "bundle": "nope"}]})", "no bundle \"nope\""},
      {R"({"bundles": [], "assets": [{"type": "GameObject", "bundle": "b"}]})", "\"address\" is missing"},
      {R"({"bundles": [{"name": "b", "file": "b.json"}], "assets": [{"address": "A", "type": "GameObject", "bundle": "b", "guid": "xyz"}]})",
       "not 32 hexadecimal digits"},
      {R"({"bundle": []})", "unknown key"},
      {R"({"bundles": [{"name": "b", "file": "b.json"}], "assets": [{"address": "A", "type": "TextAsset", "bundle": "b"}, {"address": "A", "type": "TextAsset", "bundle": "b"}]})",
       "is listed twice"},
      {R"({"bundles": [{"name": "b", "file": "b.json"}], "assets": [{"address": "A", "type": "TextAsset", "bundle": "b", "guid": "0123456789abcdef0123456789abcdef"}, {"address": "B", "type": "TextAsset", "bundle": "b", "guid": "0123456789abcdef0123456789abcdef"}]})",
       "already names \"A\""},
  };
  for (const auto& c : cases) {
    const auto file = dir / "catalog.json";
    // The stream closes at the end of the statement, so the load sees the complete text; each row
    // overwrites the previous one.
    std::ofstream(file) << c.text;
    auto load = Catalog::LoadContentCatalogAsync(file.string());
    // Waiting on a failed load returns null and does not throw; the reason is in the handle.
    EXPECT_EQ(load.WaitForCompletion(), nullptr) << c.text;
    EXPECT_EQ(load.Status(), AsyncOperationStatus::Failed) << c.text;
    EXPECT_NE(load.error().find(c.fragment), std::string::npos) << c.text << " -> " << load.error();
    // A failed load still has a handle that its owner must release.
    Catalog::Release(load);
  }
  auto missing = Catalog::LoadContentCatalogAsync((dir / "absent.json").string());
  missing.WaitForCompletion();
  EXPECT_NE(missing.error().find("cannot be read"), std::string::npos) << missing.error();
  // The one that remains is the fixture's own.
  EXPECT_EQ(Catalog::ResourceLocators().size(), 1u) << "failed catalogues register nothing";
  std::filesystem::remove_all(dir);
}

TEST_F(CatalogLoadTest, LocateFindsAddressesAndGuidsForTheirTypes) {
  // An empty type and "Object" both accept every type, and the locations then come in a fixed
  // order. Keys are compared exactly, so " Cube" with its leading space finds nothing, and a known
  // address asked for with the wrong type finds nothing either.
  struct Case {
    const char* key;
    const char* type;
    std::vector<std::string> types;  // of the locations found, in order
  } cases[] = {
      {"Cube", "GameObject", {"GameObject"}},
      {"0123456789abcdef0123456789abcdef", "GameObject", {"GameObject"}},
      {"Cube", "TextAsset", {}},
      {"Stone", "", {"Swatch", "TextAsset"}},
      {"Stone", "Object", {"Swatch", "TextAsset"}},
      {"Stone", "TextAsset", {"TextAsset"}},
      {"Nowhere", "", {}},
      {" Cube", "", {}},
  };
  for (const auto& c : cases) {
    std::vector<ResourceLocation> found;
    // The return value says whether anything was found, so it must agree with the list being empty
    // or not.
    EXPECT_EQ(Catalog::Locate(c.key, c.type, found), !c.types.empty()) << c.key << "/" << c.type;
    std::vector<std::string> types;
    for (auto& l : found) types.push_back(l.ResourceType);
    EXPECT_EQ(types, c.types) << c.key << "/" << c.type;
  }
  std::vector<ResourceLocation> found;
  ASSERT_TRUE(Catalog::Locate("fedcba9876543210fedcba9876543210", "GameObject", found));
  EXPECT_EQ(found[0].PrimaryKey, "Tower") << "a GUID's location names the address";

  auto lookup = Catalog::LoadResourceLocationsAsync<TextAsset>("Stone");
  EXPECT_FALSE(lookup.IsDone());
  // "Stone" has two locations and the type argument keeps only one. Its InternalId, "StoneNotes",
  // differs from the address under which it is asked for.
  ASSERT_EQ(lookup.WaitForCompletion().size(), 1u);
  EXPECT_EQ(lookup.Result()[0].InternalId, "StoneNotes");
  auto none = Catalog::LoadResourceLocationsAsync("Nowhere");
  EXPECT_TRUE(none.WaitForCompletion().empty());
  EXPECT_EQ(none.Status(), AsyncOperationStatus::Succeeded) << "a key found nowhere is no failure";
}

TEST_F(CatalogLoadTest, AssetsLoadByAddressAndGuid) {
  auto cube = Catalog::LoadAssetAsync<GameObject>("Cube");
  // Until the update the handle reports no status and a null result, so a caller has to wait, step
  // or attach a callback before using it.
  EXPECT_FALSE(cube.IsDone());
  EXPECT_EQ(cube.Status(), AsyncOperationStatus::None);
  EXPECT_EQ(cube.Result(), nullptr);
  Step();
  ASSERT_TRUE(cube.IsDone());
  GameObject* prefab = cube.Result();
  ASSERT_NE(prefab, nullptr);
  EXPECT_EQ(prefab->name(), "Cube") << "an object without a name takes its address";
  // What a load hands out is a template, not an object placed in the scene.
  EXPECT_TRUE(prefab->isTemplate());
  EXPECT_EQ(prefab->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(prefab->transform()->childCount(), 1);

  auto byGuid = Catalog::LoadAssetAsync<GameObject>("fedcba9876543210fedcba9876543210");
  ASSERT_NE(byGuid.WaitForCompletion(), nullptr);
  EXPECT_EQ(byGuid.Result()->name(), "Tower");
  EXPECT_EQ(byGuid.Result()->layer(), 8);

  auto greeting = Catalog::LoadAssetAsync<TextAsset>("Greeting");
  ASSERT_NE(greeting.WaitForCompletion(), nullptr);
  EXPECT_EQ(greeting.Result()->text(), "hello, 世界");
  EXPECT_EQ(greeting.Result()->name(), "Greeting");

  auto package = Catalog::LoadAssetAsync<TextAsset>("Main_wux");
  ASSERT_NE(package.WaitForCompletion(), nullptr) << package.error();
  EXPECT_EQ(package.Result()->text(), "package bytes\n") << "read from the file beside the bundle";

  auto swatch = Catalog::LoadAssetAsync<Swatch>("Stone");
  ASSERT_NE(swatch.WaitForCompletion(), nullptr) << swatch.error();
  EXPECT_EQ(swatch.Result()->colour, "grey");
  EXPECT_EQ(swatch.Result()->name(), "Stone");
  auto notes = Catalog::LoadAssetAsync<TextAsset>("Stone");
  ASSERT_NE(notes.WaitForCompletion(), nullptr);
  EXPECT_EQ(notes.Result()->text(), "heavy") << "one address, a location per type";

  auto untyped = Catalog::LoadAssetAsync("Stone");
  // Takes the Swatch because that location comes first, in the same order that Locate returned
  // above.
  EXPECT_NE(dynamic_cast<Swatch*>(untyped.WaitForCompletion()), nullptr) << "any type: the first location";
  // Convert gives another view of the same load and starts none; the pointer equals the Swatch
  // loaded by type because loads of one asset share it.
  EXPECT_EQ(untyped.Convert<Swatch*>().Result(), swatch.Result());
  EXPECT_EQ(untyped.Convert<TextAsset*>().Result(), nullptr) << "a typed view of another type reads as none";
}

TEST_F(CatalogLoadTest, FailedLoadsSayWhatWentWrongAndHoldNothing) {
  // The rows fail at different stages: finding a location, reading the bundle, parsing it, finding
  // the asset inside and building it. A failure that concerns one entry names its place, as in
  // assets[5] (BadSwatch).
  struct Case {
    const char* key;
    const char* type;
    const char* fragment;
  } cases[] = {
      {"Nowhere", "", "no location for key \"Nowhere\""},
      {"Cube", "TextAsset", "of type \"TextAsset\""},
      {"Lost", "", "bundle \"gone\" of \"Lost\" cannot be read"},
      {"Garbled", "", "is damaged"},
      {"Ghost", "", "holds no asset \"Ghost\""},
      {"Odd", "", "unknown asset type \"Mystery\""},
      {"BadSwatch", "", "assets[5] (BadSwatch)"},
      {"Escape", "", "inside the bundle's folder"},
  };
  for (const auto& c : cases) {
    auto load = Catalog::LoadAssetAsync(c.key, c.type);
    std::string seen;
    // Callbacks run for failed loads as well and see the same error as the handle, so they must
    // check before using the result.
    load.Completed([&](auto h) { seen = h.error(); });
    Step();
    EXPECT_EQ(load.Status(), AsyncOperationStatus::Failed) << c.key;
    EXPECT_TRUE(load.IsDone()) << c.key;
    EXPECT_EQ(load.Result(), nullptr) << c.key;
    EXPECT_NE(load.error().find(c.fragment), std::string::npos) << c.key << " -> " << load.error();
    EXPECT_EQ(seen, load.error()) << c.key;
    // Fatal, because rethrowing a null exception pointer is undefined.
    ASSERT_TRUE(load.OperationException()) << c.key;
    EXPECT_THROW(std::rethrow_exception(load.OperationException()), CatalogException) << c.key;
    Catalog::Release(load);
  }
}

TEST_F(CatalogLoadTest, LoadsShareTheAssetAndTheLastReleaseUnloadsIt) {
  auto first = Catalog::LoadAssetAsync<GameObject>("Cube");
  auto second = Catalog::LoadAssetAsync<GameObject>("Cube");
  Step();
  ASSERT_NE(first.Result(), nullptr);
  EXPECT_EQ(first.Result(), second.Result());
  // Two requests made before the first one finished still cause a single read.
  EXPECT_EQ(CatalogProbes::LoadCount("Cube"), 1);
  // The Ref watches the object without keeping it alive: it turns false once the asset is
  // unloaded, which is how the release counts below are observed.
  Ref<GameObject> prefab(first.Result());

  Catalog::Release(first);
  EXPECT_FALSE(first.IsValid());
  EXPECT_EQ(first.Result(), nullptr) << "a released handle gives nothing";
  EXPECT_TRUE(prefab) << "the other load still holds it";
  Catalog::Release(first);  // again: ignored
  EXPECT_TRUE(prefab);

  // Raises this handle's count from 1 to 2. The first release brings it to 1 and the handle stays
  // valid; the second brings it to 0 and, with the other load already gone, unloads the asset.
  second.Acquire();
  Catalog::Release(second);
  EXPECT_TRUE(second.IsValid()) << "an acquired handle needs one more release";
  Catalog::Release(second);
  EXPECT_FALSE(prefab) << "the last release unloads";

  auto again = Catalog::LoadAssetAsync<GameObject>("Cube");
  ASSERT_NE(again.WaitForCompletion(), nullptr);
  EXPECT_EQ(CatalogProbes::LoadCount("Cube"), 2) << "read anew";
  EXPECT_TRUE(Catalog::Release(again.Result())) << "release by the loaded object";
  EXPECT_FALSE(again.IsValid());
  // The handle is released by now, so its result is null, and releasing null reports false.
  EXPECT_FALSE(Catalog::Release(again.Result()));
}

TEST_F(CatalogLoadTest, OwnedAssetsAreDeletedAtTheirLastRelease) {
  auto load = Catalog::LoadAssetAsync<TextAsset>("Greeting");
  // Watches the text without owning it, so it shows the deletion that the single release below
  // must cause.
  Ref<Object> text(load.WaitForCompletion());
  ASSERT_TRUE(text);
  Catalog::Release(load);
  EXPECT_FALSE(text);
}

TEST_F(CatalogLoadTest, CallbacksRunAtTheNextUpdateNeverInsideTheAttachingCall) {
  auto load = Catalog::LoadAssetAsync<GameObject>("Cube");
  std::vector<std::string> journal;
  load.Completed([&](auto) { journal.push_back("first"); });
  ASSERT_NE(load.WaitForCompletion(), nullptr) << "the wait finishes the load";
  EXPECT_TRUE(journal.empty()) << "but its callbacks wait for the update";
  // Attached after the load has finished, yet still queued for the next update, so code following
  // the call can rely on the callback not having run.
  load.Completed([&](auto h) {
    journal.push_back("second");
    // Attached while callbacks are being run, so it waits for the following update. The journal
    // has two entries after the first step, three after the second and still three after the last.
    h.Completed([&](auto) { journal.push_back("nested"); });
    EXPECT_EQ(journal.back(), "second") << "not inside the attaching call";
  });
  EXPECT_EQ(journal.size(), 0u);
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
  Step();
  EXPECT_EQ(journal.back(), "nested");
  Step();
  EXPECT_EQ(journal.size(), 3u) << "each callback runs once";
}

TEST_F(CatalogLoadTest, ThrowingCallbackIsLoggedAndTheOthersStillRun) {
  LogCapture log;
  auto load = Catalog::LoadAssetAsync<GameObject>("Cube");
  bool later = false;
  // Attached before the other one, so an exception that escaped would keep the later callback from
  // running.
  load.Completed([](auto) { throw std::runtime_error("boom"); });
  load.Completed([&](auto) { later = true; });
  Step();
  EXPECT_TRUE(later);
  EXPECT_TRUE(log.Contains(LogType::Exception, "boom"));
}

TEST_F(CatalogLoadTest, ListLoadsTakeTheUnionOfTheirKeys) {
  std::vector<std::string> seen;
  // Four keys give three assets: "Stone" brings both its types, "Nowhere" is skipped, and the GUID
  // leads to an asset that is already in the list. The callback gets each asset in the order of
  // the result.
  auto list = Catalog::LoadAssetsAsync({"Cube", "Stone", "Nowhere", "0123456789abcdef0123456789abcdef"},
                                       [&](Object* o) { seen.push_back(o->name()); });
  Step();
  ASSERT_EQ(list.Status(), AsyncOperationStatus::Succeeded) << list.error();
  std::vector<std::string> names;
  for (Object* o : list.Result()) names.push_back(o->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Cube", "Stone", "StoneNotes"}))
      << "every type of a key, each asset once, missing keys skipped";
  EXPECT_EQ(seen, names);
  Ref<Object> cube(list.Result()[0]);
  // One release of the list gives back every asset it had loaded.
  Catalog::Release(list);
  EXPECT_FALSE(cube);

  auto none = Catalog::LoadAssetsAsync({"Nowhere", "Neither"});
  none.WaitForCompletion();
  // When no key at all is found the load fails and names all of them, whereas a lookup of
  // locations for an unknown key succeeds with an empty list.
  EXPECT_EQ(none.Status(), AsyncOperationStatus::Failed);
  EXPECT_NE(none.error().find("Nowhere,Neither"), std::string::npos) << none.error();

  // "Cube" can be loaded but "Lost" cannot. One broken asset fails the whole list, unlike a
  // missing key, and what was already loaded for it must be released without the caller's help.
  auto broken = Catalog::LoadAssetsAsync({"Cube", "Lost"});
  broken.WaitForCompletion();
  EXPECT_EQ(broken.Status(), AsyncOperationStatus::Failed);
  EXPECT_EQ(Catalog::loadedAssetCount(), 0u) << "a failed list gives back what it had taken";
}

}  // namespace
