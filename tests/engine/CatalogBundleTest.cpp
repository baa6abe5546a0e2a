// Bundle files are read and parsed once and kept while the file stays as it was: a changed
// file (by its time or size) is read again, a catalogue reset forgets every kept bundle, and a
// file that breaks or goes fails as it would the first time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "SceneFixture.h"
#include "engine/catalog/Catalog.h"
#include "engine/resources/TextAsset.h"

using namespace Engine;

namespace {

class CatalogBundleTest : public EngineTest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    folder = std::filesystem::temp_directory_path() / ("vorn-bundles-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Write("catalog.json", R"({"bundles": [{"name": "words", "file": "words.json"}],
      "assets": [{"address": "First", "type": "TextAsset", "bundle": "words"},
                 {"address": "Second", "type": "TextAsset", "bundle": "words"}]})");
    Words("one", "two");
    LoadCatalogue();
  }
  void LoadCatalogue() {
    auto load = Catalog::LoadContentCatalogAsync((folder / "catalog.json").string());
    ASSERT_TRUE(load.WaitForCompletion()) << load.error();
    Catalog::Release(load);
  }
  void TearDown() override {
    SceneFixture::TearDown();
    std::filesystem::remove_all(folder);
  }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << text;
  }
  void Words(const std::string& first, const std::string& second) {
    Write("words.json", R"({"assets": [{"name": "First", "type": "TextAsset", "text": ")" + first +
                            R"("}, {"name": "Second", "type": "TextAsset", "text": ")" + second + R"("}]})");
  }
  // Shifts the bundle's time, as a later write would.
  void Touch(int seconds) {
    const auto path = folder / "words.json";
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(seconds));
  }
  // The text of the asset as a new load gives it, the load released afterwards.
  std::string Text(const std::string& address) {
    auto load = Catalog::LoadAssetAsync<TextAsset>(address);
    TextAsset* asset = load.WaitForCompletion();
    std::string text = asset ? asset->text() : "failed: " + load.error();
    Catalog::Release(load);
    return text;
  }

  std::filesystem::path folder;
};

TEST_F(CatalogBundleTest, AKeptBundleServesUntilItsFileChangesOrTheCatalogueIsReset) {
  EXPECT_EQ(Text("First"), "one");
  EXPECT_EQ(Text("Second"), "two");

  // Rewritten with another size: read again at once.
  Words("uno", "dos");
  EXPECT_EQ(Text("First"), "uno");
  EXPECT_EQ(Text("Second"), "dos");

  // The same size at a later time: read again.
  Words("eins", "zwei");
  Words("EINS", "ZWEI");
  Touch(2);
  EXPECT_EQ(Text("First"), "EINS");

  // The same size at the same time: only a catalogue reset (which initialises the catalogue
  // anew) or an engine reset makes it read again.
  const auto time = std::filesystem::last_write_time(folder / "words.json");
  Words("eins", "zwei");
  std::filesystem::last_write_time(folder / "words.json", time);
  Catalog::MarkNotInitialized();
  EXPECT_EQ(Text("Second"), "zwei");
  Words("EINS", "ZWEI");
  std::filesystem::last_write_time(folder / "words.json", time);
  Catalog::Reset();
  LoadCatalogue();
  EXPECT_EQ(Text("Second"), "ZWEI");
}

TEST_F(CatalogBundleTest, ABundleThatBreaksOrGoesFailsAsItWouldTheFirstTime) {
  EXPECT_EQ(Text("First"), "one");
  Write("words.json", "{ not json");
  Touch(2);
  const std::string damaged = Text("First");
  EXPECT_NE(damaged.find("is damaged"), std::string::npos) << damaged;
  Words("one", "two");
  Touch(4);
  EXPECT_EQ(Text("First"), "one");
  Write("words.json", R"({"assets": [{"name": "First", "type": "TextAsset", "text": "alone"}]})");
  const std::string missing = Text("Second");
  EXPECT_NE(missing.find("holds no asset \"Second\""), std::string::npos) << missing;
  EXPECT_EQ(Text("First"), "alone");
  std::filesystem::remove(folder / "words.json");
  const std::string gone = Text("First");
  EXPECT_NE(gone.find("cannot be read"), std::string::npos) << gone;
}

}  // namespace
