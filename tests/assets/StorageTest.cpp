/*
 * Checks the saved settings record and the way it turns accepted update versions into search
 * folders. One group of tests writes `data.bin` and looks at what `Load` makes of it. The other
 * creates version folders under `update`, fills `SearchPaths`, calls `InitSearchPath` and compares
 * the file service's search list. Which versions count there depends on the packaged manifest, so
 * tests that need one write it with `Packaged` first.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "assets/Project.h"
#include "engine/log/Log.h"
#include "foundation/ContentFixture.h"
#include "assets/Storage.h"

namespace {

class StorageTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    // A known system language makes a fresh record recognisable: "French" in the tests below means
    // that nothing was taken from the file.
    Engine::Application::SetSystemLanguage(Engine::SystemLanguage::French);
    // Ends with a slash, so a folder entry is this plus the version and another slash.
    update = writable + "/update/";
  }

  void Packaged(std::uint32_t main, std::uint32_t sub, std::uint32_t upd) {
    VersionCtrl::Project p;
    p.mainVersion = main;
    p.subVersion = sub;
    p.updateVersion = upd;
    auto bytes = VersionCtrl::Project::ToBytes(p);
    Put(packaged + "/project.bin", std::string(bytes.begin(), bytes.end()));
  }

  // The search folders with the ones that are not update folders dropped.
  std::vector<std::string> UpdateFolders() {
    std::vector<std::string> out;
    for (const auto& p : FileUtils::Ins().getSearchPaths())
      if (p.find(update) != std::string::npos) out.push_back(p);
    return out;
  }

  std::string update;
};

TEST_F(StorageTest, FirstStartGivesTheSystemLanguageAndWritesNothing) {
  Storage::Load();
  auto s = Storage::Ins();
  EXPECT_EQ(s->mode, Storage::Mode::Release);
  EXPECT_EQ(s->language, "French");
  EXPECT_EQ(s->musicOn, 0);
  EXPECT_TRUE(s->SearchPaths.empty());
  EXPECT_FALSE(std::filesystem::exists(writable + "/data.bin"));
}

TEST_F(StorageTest, SaveThenLoadGivesTheSameRecord) {
  Storage::Load();
  auto s = Storage::Ins();
  s->mode = Storage::Mode::Dev;
  s->versionData = "vd";
  s->date = "2026-12-26";
  s->language = "ChineseSimplified";
  s->musicOn = 1;
  s->soundOn = -1;
  s->SearchPaths = {"1.0.1", "1.0.2"};
  Storage::Save();
  const std::string saved = s->ToJson();
  Storage::Load();
  // `Load` puts a new object in place, so the equal text below comes from the file and not from
  // the old record.
  EXPECT_NE(Storage::Ins(), s);
  EXPECT_EQ(Storage::Ins()->ToJson(), saved);
}

TEST_F(StorageTest, UnreadableFilesGiveAFreshRecord) {
  // Broken text, the wrong kind of top-level value and a word where the mode belongs all end in
  // defaults, not in an error.
  for (const char* text : {"", "[1]", "{", R"({"mode": "dev"})", "null"}) {
    Put(writable + "/data.bin", text);
    Storage::Load();
    EXPECT_EQ(Storage::Ins()->language, "French") << text;
    EXPECT_EQ(Storage::Ins()->mode, Storage::Mode::Release) << text;
  }
  // An incomplete record is accepted: missing fields keep their defaults and unknown ones are
  // ignored.
  Put(writable + "/data.bin", R"({"language": "German", "extra": 1})");
  Storage::Load();
  EXPECT_EQ(Storage::Ins()->language, "German");
  EXPECT_EQ(Storage::Ins()->soundOn, 0);
}

TEST_F(StorageTest, NewerAcceptedVersionsGoFirstNewestFirst) {
  Packaged(1, 0, 1);
  for (const char* v : {"1.0.0", "1.0.1", "1.0.2", "1.0.3", "1.0.1.0"})
    std::filesystem::create_directories(update + v);
  // A reference to the live list, so the insertions below change the service itself; `others` is a
  // copy taken before them.
  auto& paths = FileUtils::Ins().getSearchPaths();
  const std::vector<std::string> others = paths;
  // An old update folder from an earlier run, and one that holds the root in its middle.
  paths.insert(paths.begin(), update + "0.9.9/");
  paths.push_back("/mnt" + update + "x/");
  Storage s;
  s.SearchPaths = {"1.0.0", "1.0.1", "1.0.2", "1.0.1.0", "1.0.3", "1.0.4"};
  s.InitSearchPath();
  std::vector<std::string> expected = {update + "1.0.3/", update + "1.0.1.0/", update + "1.0.2/"};
  expected.insert(expected.end(), others.begin(), others.end());
  EXPECT_EQ(FileUtils::Ins().getSearchPaths(), expected);

  // Twice in a row is the same as once.
  s.InitSearchPath();
  EXPECT_EQ(FileUtils::Ins().getSearchPaths(), expected);

  s.SearchPaths.clear();
  s.InitSearchPath();
  // With no accepted versions the list returns to the folders it had before.
  EXPECT_EQ(FileUtils::Ins().getSearchPaths(), others);
}

TEST_F(StorageTest, ABadEntryIsSkippedAndLoggedAndTheRestInstalled) {
  Packaged(1, 0, 0);
  for (const char* v : {"1.0.1", "1.0.2"}) std::filesystem::create_directories(update + v);
  Engine::LogCapture capture;
  Storage s;
  s.SearchPaths = {"1.0.1", "../../etc", "1.-1", "1.0.2"};
  s.InitSearchPath();
  EXPECT_EQ(UpdateFolders(), (std::vector<std::string>{update + "1.0.2/", update + "1.0.1/"}));
  EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "../../etc"));
  EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "1.-1"));
}

TEST_F(StorageTest, WithoutAPackagedManifestEveryVersionIsNewer) {
  std::filesystem::create_directories(update + "0.0.1");
  Storage s;
  s.SearchPaths = {"0.0.1"};
  s.InitSearchPath();
  // Without a manifest the packaged version reads as 0.0.0, so even 0.0.1 is newer.
  EXPECT_EQ(UpdateFolders(), std::vector<std::string>{update + "0.0.1/"});
}

TEST_F(StorageTest, DeeplyNestedFilesGiveAFreshRecordWithoutCrashing) {
  // The language stands before the nested part, yet "German" must not survive: the record is
  // refused as a whole.
  const std::string deep = std::string(400000, '[') + std::string(400000, ']');
  Put(writable + "/data.bin", R"({"language": "German", "versionData": )" + deep + "}");
  Storage::Load();
  EXPECT_EQ(Storage::Ins()->language, "French");
}

}  // namespace
