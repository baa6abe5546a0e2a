/*
 * Checks how Resources finds and turns stored data into objects, using real files in a temporary
 * folder. The fixture registers a JSON reader for SpawnConfig, and the tests write files, point
 * the override folder at them and load by path, with or without the extension. Built-in assets
 * serve as the fallback when no override is set. Resources keeps its folder and cache in static
 * state, so what a test sets must be undone before the next one runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/resources/BuiltinResources.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

struct SpawnConfig {
  std::string name;
  int count = 0;
};

// Has no reader on purpose, so loading it must fail on the type and not on the file.
struct Unregistered {};

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name holds the run's seed and the current test's name, so two tests of this fixture
    // don't share a folder.
    folder_ = fs::temp_directory_path() /
              ("vorn-resources-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Files left by an earlier run that stopped before TearDown would otherwise be found by the
    // loads.
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "config");
    // Both at() and get() throw, on an absent key and on a value of the wrong type. The reader
    // checks nothing itself and relies on Resources to turn the exception into a logged error and
    // an empty result.
    Resources::RegisterJsonReader<SpawnConfig>([](const nlohmann::json& j) {
      return SpawnConfig{j.at("name").get<std::string>(), j.at("count").get<int>()};
    });
  }
  void TearDown() override {
    // The override is cleared before the folder is deleted, so Resources no longer points at a
    // path that is about to vanish.
    Resources::SetOverrideFolder("");
    Resources::UnloadUnusedAssets();
    fs::remove_all(folder_);
  }
  void Write(const std::string& relative, const std::string& text) {
    // Lets a test name a subfolder that SetUp did not make, such as "prefabs".
    fs::create_directories((folder_ / relative).parent_path());
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next load. Binary mode keeps line ends unchanged, which matters where bytes are
    // compared.
    std::ofstream(folder_ / relative, std::ios::binary) << text;
  }

  fs::path folder_;
};

}  // namespace

TEST_F(ResourcesTest, BuiltinTextAssetsByExactPathAndWithoutExtension) {
  const auto builtin = BuiltinResources::Find("README.txt");
  ASSERT_TRUE(builtin);
  for (const char* path : {"README.txt", "README"}) {
    auto asset = Resources::Load<TextAsset>(path);
    ASSERT_TRUE(asset) << path;
    EXPECT_EQ(asset->text(), *builtin);
    EXPECT_EQ(asset->name(), "README");
  }
  EXPECT_EQ(Resources::Load<TextAsset>("README"), Resources::Load<TextAsset>("README"))
      << "repeated loads give the same object";
  EXPECT_FALSE(Resources::Load<TextAsset>("no/such/file"));
  EXPECT_FALSE(Resources::Load<TextAsset>("READ")) << "a prefix is not a name";
}

TEST_F(ResourcesTest, OverrideFolderWinsAndUnsafePathsFindNothing) {
  Write("README.txt", "overridden");
  Write("config/spawn.json", R"({"name": "wave", "count": 3})");
  // This file really exists inside the override folder. The refused paths below that lead to it
  // therefore find nothing because of their form, not because the file is absent.
  Write("secret.txt", "outside");
  // The slash at the end is given on purpose: the getter must return the folder without it.
  Resources::SetOverrideFolder(folder_.string() + "/");
  EXPECT_EQ(Resources::overrideFolder(), folder_.string());

  struct Case {
    std::string path;
    std::optional<std::string> bytes;
  } cases[] = {
      {"README.txt", "overridden"},
      {"README", "overridden"},
      {"config/spawn.json", R"({"name": "wave", "count": 3})"},
      {"config/spawn", R"({"name": "wave", "count": 3})"},
      {"config/../secret.txt", std::nullopt},
      {"../" + folder_.filename().string() + "/secret.txt", std::nullopt},
      {folder_.string() + "/secret.txt", std::nullopt},
      {"config\\spawn.json", std::nullopt},
      {"C:/secret.txt", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Resources::ReadBytes(c.path), c.bytes) << c.path;

  // An empty folder switches the override off. README.txt then comes from the built-in data again,
  // while config/spawn has no built-in counterpart and is not found.
  Resources::SetOverrideFolder("");
  EXPECT_EQ(Resources::ReadBytes("README.txt"), std::string(*BuiltinResources::Find("README.txt")));
  EXPECT_FALSE(Resources::ReadBytes("config/spawn"));
}

TEST_F(ResourcesTest, TypedConfigurationAssetsThroughTheirReader) {
  Write("config/spawn.json", R"({"name": "wave", "count": 3})");
  // The text breaks off after "count":, so parsing fails before the reader is reached.
  Write("config/damaged.json", R"({"name": "wave", "count": )");
  // Valid JSON, but name is a number, so the failure comes from the reader's get<std::string>().
  Write("config/wrong.json", R"({"name": 5})");
  Resources::SetOverrideFolder(folder_.string());

  auto spawn = Resources::Load<SpawnConfig>("config/spawn");
  ASSERT_TRUE(spawn);
  EXPECT_EQ(spawn->name, "wave");
  EXPECT_EQ(spawn->count, 3);
  EXPECT_EQ(Resources::Load<SpawnConfig>("config/spawn"), spawn);

  LogCapture log;
  EXPECT_FALSE(Resources::Load<SpawnConfig>("config/damaged"));
  EXPECT_TRUE(log.Contains(LogType::Error, "config/damaged"));
  EXPECT_FALSE(Resources::Load<SpawnConfig>("config/wrong"));
  EXPECT_TRUE(log.Contains(LogType::Error, "config/wrong"));
  EXPECT_FALSE(Resources::Load<SpawnConfig>("config/missing"));
  // The two entries are those for damaged and wrong; the load of config/missing adds none.
  EXPECT_EQ(log.Entries().size(), 2u) << "a missing file is not an error";

  // A fixed file is read again once the cache lets go.
  Write("config/damaged.json", R"({"name": "fixed", "count": 1})");
  Resources::UnloadUnusedAssets();
  auto fixed = Resources::Load<SpawnConfig>("config/damaged");
  ASSERT_TRUE(fixed);
  EXPECT_EQ(fixed->name, "fixed");

  // The file exists and loads as SpawnConfig, so the throw is about the type. A missing reader is
  // a programming error and is reported by exception, unlike bad data, which is logged.
  EXPECT_THROW(Resources::Load<Unregistered>("config/spawn"), std::logic_error);
}

TEST_F(ResourcesTest, ObjectTemplatesFromSceneDescriptions) {
  Write("prefabs/Crate.json", R"({"name": "Crate", "children": [{"name": "Lid"}]})");
  Write("prefabs/Broken.json", R"({"name": "Broken", "components": [{"type": "NoSuchType"}]})");
  Resources::SetOverrideFolder(folder_.string());

  GameObject* crate = Resources::Load<GameObject>("prefabs/Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_TRUE(crate->isTemplate());
  EXPECT_EQ(crate->name(), "Crate");
  EXPECT_NE(crate->transform()->Find("Lid"), nullptr);
  // Two loads by full file name must give one template, just as the load by bare name below gives
  // the same pointer as the first.
  EXPECT_EQ(Resources::LoadTemplate("prefabs/Crate.json"),
            Resources::LoadTemplate("prefabs/Crate.json"));
  EXPECT_EQ(Resources::Load<GameObject>("prefabs/Crate"), crate);

  // A copy of a template is an ordinary object: it gets the "(Clone)" suffix and loses the
  // template mark.
  auto* copy = Object::Instantiate(crate);
  EXPECT_EQ(copy->name(), "Crate (Clone)");
  EXPECT_FALSE(copy->isTemplate());

  LogCapture log;
  // An unknown component type makes the whole template fail; no partly built object is returned.
  EXPECT_EQ(Resources::Load<GameObject>("prefabs/Broken"), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Error, "prefabs/Broken"));
  EXPECT_EQ(Resources::Load<GameObject>("prefabs/Missing"), nullptr);

  // An engine reset destroys every template; the next load reads it again.
  Engine::Reset();
  GameObject* again = Resources::Load<GameObject>("prefabs/Crate");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->name(), "Crate");
  // TearDown of this fixture does not reset the engine, so the template just loaded is destroyed
  // here.
  Engine::Reset();
}
