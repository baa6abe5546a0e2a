// Test probes, the location transform, template references, tasks and routines, priorities
// and the resets of the catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>

#include "CatalogFixture.h"
#include "engine/catalog/AssetReference.h"
#include "engine/catalog/CatalogException.h"
#include "engine/log/Log.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/Behaviour.h"
#include "engine/task/Task.h"

using namespace Engine;
using EngineTest::CatalogFixture;

namespace {

class CatalogServicesTest : public CatalogFixture {};

// A failure registered under an address also covers loads made through the GUID of the same asset.
// Forced failures are not counted as loads, hence the LoadCount of 0.
TEST_F(CatalogServicesTest, ForcedFailuresHitTheAddressAndItsGuid) {
  CatalogProbes::FailLoads("Cube", "disk on fire");
  auto byAddress = Catalog::LoadAssetAsync<GameObject>("Cube");
  auto byGuid = Catalog::LoadAssetAsync<GameObject>("0123456789abcdef0123456789abcdef");
  Step();
  for (auto* h : {&byAddress, &byGuid}) {
    EXPECT_EQ(h->Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(h->error().find("disk on fire"), std::string::npos) << h->error();
  }
  EXPECT_EQ(CatalogProbes::LoadCount("Cube"), 0);
  CatalogProbes::StopFailing("Cube");
  // Both failed handles are still held at this point, so success here shows that a failure is not
  // kept and handed to later requests for the address.
  auto later = Catalog::LoadAssetAsync<GameObject>("Cube");
  EXPECT_NE(later.WaitForCompletion(), nullptr);
}

// A held load stays pending through updates and through an explicit wait. Letting it go does not
// finish it on the spot; the following Step does that and runs the callback.
TEST_F(CatalogServicesTest, HeldLoadsStayRunningUntilLetGo) {
  CatalogProbes::HoldLoads("Cube");
  auto load = Catalog::LoadAssetAsync<GameObject>("Cube");
  bool called = false;
  load.Completed([&](auto) { called = true; });
  Step(0.1f, 3);
  EXPECT_FALSE(load.IsDone());
  EXPECT_FALSE(called);
  {
    // The inner block limits the capture to the wait, which must return null with a warning
    // instead of blocking forever.
    LogCapture log;
    EXPECT_EQ(load.WaitForCompletion(), nullptr) << "a wait cannot finish a held load";
    EXPECT_TRUE(log.Contains(LogType::Warning, "held running"));
  }
  EXPECT_FALSE(load.IsDone());
  EXPECT_EQ(Catalog::pendingCount(), 1u);

  CatalogProbes::ReleaseHeld("Cube");
  Step();
  EXPECT_TRUE(load.IsDone());
  EXPECT_TRUE(called);
  EXPECT_NE(load.Result(), nullptr);
  EXPECT_EQ(Catalog::pendingCount(), 0u);
}

// The release comes before any Step, so the queued work is dropped: its callback stays silent, the
// task made from the handle ends as cancelled, and the probe counts no load.
TEST_F(CatalogServicesTest, ReleasingARunningLoadDropsItAndCancelsItsTask) {
  auto load = Catalog::LoadAssetAsync<GameObject>("Cube");
  auto task = load.AsTask();
  bool called = false;
  load.Completed([&](auto) { called = true; });
  Catalog::Release(load);
  Step();
  EXPECT_FALSE(called);
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_EQ(CatalogProbes::LoadCount("Cube"), 0) << "the work never ran";
}

TEST_F(CatalogServicesTest, LocationTransformRedirectsBundlesAndTheirFiles) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "catalog-override";
  std::filesystem::create_directories(dir / "ui");
  // The replacement bundle lists Greeting with a new text, so reading "updated" proves that the
  // redirected file was the one parsed.
  std::ofstream(dir / "main.json") << R"({"assets": [{"name": "Greeting", "type": "TextAsset", "text": "updated"}]})";
  std::ofstream(dir / "ui" / "Main_wux.bytes") << "new package";

  std::vector<std::string> asked;
  // Records each question as type and key, then redirects ids that end in one of the two file
  // names. Other ids are returned unchanged.
  Catalog::SetInternalIdTransform([&](const ResourceLocation& location) {
    asked.push_back(location.ResourceType + ":" + location.PrimaryKey);
    const std::string id = location.InternalId;
    // The match is on the tail of the id. For "x/ui/Main_wux.bytes" (19 characters) and the
    // 17-character name, the comparison starts at 2. The size test must come first: with a shorter
    // id the unsigned subtraction would wrap and compare would throw std::out_of_range.
    for (const char* name : {"main.json", "ui/Main_wux.bytes"})
      if (id.size() >= std::strlen(name) && id.compare(id.size() - std::strlen(name), std::string::npos, name) == 0)
        return (dir / name).string();
    return id;
  });
  auto greeting = Catalog::LoadAssetAsync<TextAsset>("Greeting");
  ASSERT_NE(greeting.WaitForCompletion(), nullptr) << greeting.error();
  EXPECT_EQ(greeting.Result()->text(), "updated");
  auto package = Catalog::LoadAssetAsync<TextAsset>("Main_wux");
  ASSERT_NE(package.WaitForCompletion(), nullptr) << package.error();
  EXPECT_EQ(package.Result()->text(), "new package");
  // The exact list also fixes how often the transform is asked: once for the bundle behind
  // Greeting, then once for the second bundle and once for the file that Main_wux stands for.
  EXPECT_EQ(asked, (std::vector<std::string>{"AssetBundle:main", "AssetBundle:ui", "File:Main_wux.bytes"}));

  // The lambda refers to the locals asked and dir, so it is taken out before they go out of scope.
  // With no transform set, an id passes through as it is.
  Catalog::SetInternalIdTransform(nullptr);
  EXPECT_EQ(Catalog::TransformInternalId(ResourceLocation{"k", "some/id", "File", "", "", ""}), "some/id");
  std::filesystem::remove_all(dir);
}

TEST_F(CatalogServicesTest, TemplateReferencesLoadThroughTheirGuid) {
  struct Case {
    const char* guid;
    bool valid;
  } cases[] = {{"0123456789abcdef0123456789abcdef", true}, {"0123456789ABCDEF0123456789ABCDEF", true},
               {"", false}, {"0123456789abcdef", false}, {"0123456789abcdef0123456789abcdeg", false}};
  // A key is valid when it has exactly 32 hexadecimal digits in either case. The rejected ones are
  // empty, 16 digits long, or 32 characters long with a final "g".
  for (const auto& c : cases) EXPECT_EQ(AssetReference(c.guid).RuntimeKeyIsValid(), c.valid) << c.guid;

  AssetReference ref("0123456789abcdef0123456789abcdef");
  EXPECT_FALSE(ref.IsValid());
  EXPECT_EQ(ref.Asset(), nullptr);
  auto load = ref.LoadAssetAsync<GameObject>();
  EXPECT_TRUE(ref.IsValid()) << "the reference keeps its handle from the start";
  EXPECT_EQ(ref.Asset(), nullptr) << "nothing until it finished";
  // A reference holds one load at a time, so asking again while it still has a handle throws
  // instead of replacing that handle and losing track of it.
  EXPECT_THROW(ref.LoadAssetAsync<GameObject>(), std::logic_error);
  Step();
  ASSERT_NE(ref.Asset(), nullptr);
  EXPECT_EQ(ref.Asset()->name(), "Cube");
  EXPECT_EQ(ref.OperationHandle(), load);
  // Releasing through the reference invalidates the caller's copy too, as both stand for the same
  // operation.
  ref.ReleaseAsset();
  EXPECT_FALSE(ref.IsValid());
  EXPECT_FALSE(load.IsValid());

  // This GUID is well formed but unknown, so the load fails when it runs and not when it is
  // requested. The reference stays valid afterwards, and its owner still has to release it.
  AssetReference unknown("99999999999999999999999999999999");
  auto missing = unknown.LoadAssetAsync<GameObject>();
  missing.WaitForCompletion();
  EXPECT_EQ(missing.Status(), AsyncOperationStatus::Failed);
  EXPECT_TRUE(unknown.IsValid()) << "a failed load is still the reference's own until released";

  // A GUID may be written as a plain JSON string or as an object with a "guid" member. Other
  // kinds, such as a number, throw std::invalid_argument. Parsing into a used reference overwrites
  // its GUID.
  AssetReference parsed;
  from_json(nlohmann::json("fedcba9876543210fedcba9876543210"), parsed);
  EXPECT_EQ(parsed.AssetGUID(), "fedcba9876543210fedcba9876543210");
  from_json(nlohmann::json{{"guid", "0123456789abcdef0123456789abcdef"}}, parsed);
  EXPECT_EQ(parsed.AssetGUID(), "0123456789abcdef0123456789abcdef");
  EXPECT_THROW(from_json(nlohmann::json(5), parsed), std::invalid_argument);
}

// The handle is a local of the coroutine, so it lives in the coroutine's frame across the
// co_await. The text is returned as a std::string and does not tie the caller to the asset.
Task<std::string> ReadGreeting() {
  auto load = Catalog::LoadAssetAsync<TextAsset>("Greeting");
  TextAsset* text = co_await load.AsTask();
  co_return text->text();
}

// The failed load throws at the co_await, so the co_return is not reached and the exception is
// stored in the task until Result rethrows it.
Task<std::string> ReadMissing() {
  co_await Catalog::LoadAssetAsync<TextAsset>("Nowhere").AsTask();
  co_return "unreachable";
}

TEST_F(CatalogServicesTest, HandlesAreAwaitableFromTasks) {
  auto task = ReadGreeting();
  EXPECT_FALSE(task.IsCompleted());
  Step();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result(), "hello, 世界");

  auto failing = ReadMissing();
  Step();
  ASSERT_TRUE(failing.IsFaulted());
  EXPECT_THROW(failing.Result(), CatalogException);
}

class Waiter : public Cloneable<Waiter, Behaviour> {
 public:
  std::vector<std::string> journal;
  // The handle is taken by value so that the suspended routine keeps its own copy; a reference
  // could outlive the caller's variable.
  Routine Wait(AsyncOperationHandle<GameObject*> load) {
    journal.push_back("start");
    co_await load.WaitUntilDone();
    journal.push_back(load.Result() ? load.Result()->name() : "none");
  }
};

TEST_F(CatalogServicesTest, HandlesAreAwaitableFromRoutines) {
  auto* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
  auto load = Catalog::LoadAssetAsync<GameObject>("Tower");
  waiter->StartRoutine(waiter->Wait(load));
  // StartRoutine runs the body up to its first suspension right away, which is why "start" is
  // there before any Step.
  EXPECT_EQ(waiter->journal, (std::vector<std::string>{"start"}));
  Step();
  Step();
  EXPECT_EQ(waiter->journal, (std::vector<std::string>{"start", "Tower"}));
}

// The scene is requested second but completes first. The two asset loads have equal priority and
// keep their request order.
TEST_F(CatalogServicesTest, HigherPriorityOperationsRunFirst) {
  std::vector<std::string> order;
  Catalog::LoadAssetAsync("Cube").Completed([&](auto) { order.push_back("asset"); });
  Catalog::LoadSceneAsync("Arena", LoadSceneMode::Additive).Completed([&](auto) { order.push_back("scene"); });
  Catalog::LoadAssetAsync("Tower").Completed([&](auto) { order.push_back("asset2"); });
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"scene", "asset", "asset2"}));
}

TEST_F(CatalogServicesTest, HostResetPiecesAndReinitialisation) {
  EXPECT_TRUE(Catalog::initialized());
  EXPECT_TRUE(Catalog::hasInstanceProvider());
  // Kept to compare with the list built by the later re-initialisation, which must match in order
  // too.
  const auto providers = Catalog::ResourceProviders();
  EXPECT_NE(std::find(providers.begin(), providers.end(), "Swatch"), providers.end());

  Catalog::ClearResourceLocators();
  Catalog::ClearResourceProviders();
  Catalog::DropInstanceProvider();
  Catalog::MarkNotInitialized();
  EXPECT_TRUE(Catalog::ResourceLocators().empty());
  EXPECT_TRUE(Catalog::ResourceProviders().empty());
  EXPECT_FALSE(Catalog::hasInstanceProvider());
  EXPECT_FALSE(Catalog::initialized());

  // Any use of an uninitialised catalogue sets it up again. That restores the providers and the
  // instance provider but not the locators, so the address is no longer known and the load fails.
  auto load = Catalog::LoadAssetAsync("Cube");
  EXPECT_TRUE(Catalog::initialized()) << "the next use initialises anew";
  EXPECT_TRUE(Catalog::hasInstanceProvider());
  EXPECT_EQ(Catalog::ResourceProviders(), providers);
  load.WaitForCompletion();
  EXPECT_EQ(load.Status(), AsyncOperationStatus::Failed) << "no locator any more";
}

// Before the reset, the test fills several kinds of state: a held load, a finished asset, a
// transform and a probe setting. Handles and Refs kept by callers must turn invalid instead of
// dangling.
TEST_F(CatalogServicesTest, EngineResetEmptiesTheCatalogue) {
  CatalogProbes::HoldLoads("Cube");
  auto held = Catalog::LoadAssetAsync<GameObject>("Cube");
  auto text = Catalog::LoadAssetAsync<TextAsset>("Greeting");
  Ref<Object> textAsset(text.WaitForCompletion());
  Catalog::SetInternalIdTransform([](const ResourceLocation& l) { return l.InternalId; });
  Engine::Reset();
  EXPECT_FALSE(held.IsValid());
  EXPECT_FALSE(text.IsValid());
  EXPECT_FALSE(textAsset);
  EXPECT_TRUE(Catalog::ResourceLocators().empty());
  EXPECT_FALSE(Catalog::internalIdTransform());
  EXPECT_FALSE(CatalogProbes::IsHeld("Cube"));
  EXPECT_EQ(Catalog::pendingCount(), 0u);
  EXPECT_EQ(Catalog::loadedAssetCount(), 0u);
  // Asked last, this also shows that the queries above do not initialise the catalogue as a side
  // effect.
  EXPECT_FALSE(Catalog::initialized());
}

}  // namespace
