// The update road against a full or unwritable data folder, oversized server answers and a
// large manifest.
#include <gtest/gtest.h>

#include "assets/HotUpdateFixture.h"
#include "engine/android/AndroidAssetHelper.h"
#include "engine/log/Log.h"
#include "foundation/FileSizeLimit.h"

using VersionCtrl::State;
using VersionCtrl::Version;
namespace fs = std::filesystem;

namespace {

class UpdateSafetyTest : public HotUpdateFixture {
 protected:
  // The device as a finished install of 1.2.4 leaves it, the server offering the same.
  Version Installed() {
    Version s = Record(1, 2, 4, {"1.2.4"});
    Serve(s);
    Put(writable + "/project.bin", Read(packaged + "/project.bin"));
    Put(update + "project.bin", s.ToJson());
    Put(update + "1.2.4/release/a.js", "a4");
    Storage::Ins()->SearchPaths = {"1.2.4"};
    return s;
  }

  State Last() {
    std::lock_guard lock(mutex);
    return states.empty() ? State::None : states.back();
  }
};

TEST_F(UpdateSafetyTest, AnInstallThatRunsOutOfRoomRemovesWhatItWroteAndTheRetryInstalls) {
  Version s = Record(1, 2, 4, {"1.2.4"});
  // Small to download, a megabyte once unpacked.
  s.assets["1.2.4"] = Publish("1.2.4", "p.zip", {{"release/a.js", "a4"}, {"release/big.bin", std::string(1 << 20, 'x')}});
  Serve(s);
  Start(StartWhenNeeded);
  {
    FileSizeLimit full(256 * 1024);
    mgr->Update(State::DownloadVersion);
    ASSERT_TRUE(RunUntilState({State::UpdateSuccess, State::FailToUpdate}));
  }
  EXPECT_EQ(Last(), State::FailToUpdate);
  EXPECT_FALSE(fs::exists(update + "1.2.4"));
  EXPECT_FALSE(fs::exists(writable + "/temp/p.zip"));
  EXPECT_FALSE(fs::exists(update + "project.bin"));
  EXPECT_EQ(mgr->LocalVersion(), "1.2.3");

  states.clear();
  mgr->Update(State::DownloadVersion);
  ASSERT_TRUE(RunUntilState({State::UpdateSuccess, State::FailToUpdate}));
  EXPECT_EQ(Last(), State::UpdateSuccess);
  EXPECT_EQ(Read(update + "1.2.4/release/a.js"), "a4");
  EXPECT_EQ(fs::file_size(update + "1.2.4/release/big.bin"), 1u << 20);
}

TEST_F(UpdateSafetyTest, CurrentContentStartsWhenTheDataFolderTakesNoWrites) {
  Installed();
  Engine::LogCapture log;
  Start();
  EXPECT_EQ(mgr->LocalVersion(), "1.2.4");
  const std::string saved = Read(update + "project.bin");
  {
    FileSizeLimit nothing(0);
    mgr->Update(State::DownloadVersion);
    ASSERT_TRUE(RunUntilState({State::UpToData, State::FailToUpdate}));
  }
  EXPECT_EQ(Last(), State::UpToData);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "cannot save the saved settings"));
  EXPECT_EQ(FileUtils::Ins().getFullPath("release/a.js"), update + "1.2.4/release/a.js");
  EXPECT_EQ(Read(update + "project.bin"), saved);
}

TEST_F(UpdateSafetyTest, NothingToFetchStartsTheGameWhenTheRecordCannotBeSaved) {
  // No accepted record yet, the server's history holds no package newer than the packaged
  // content: the check accepts the record, which cannot be written.
  Put(writable + "/project.bin", Read(packaged + "/project.bin"));
  Serve(Record(1, 2, 4, {"1.2.4"}));
  Engine::LogCapture log;
  Start();
  {
    FileSizeLimit nothing(0);
    mgr->Update(State::DownloadVersion);
    ASSERT_TRUE(RunUntilState({State::UpToData, State::FailToUpdate}));
  }
  EXPECT_EQ(Last(), State::UpToData);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "cannot save the accepted version record"));
}

TEST_F(UpdateSafetyTest, HostileVersionFilesFailTheCheckWithAClearLine) {
  // Valid JSON all the same: the limit, not the reader, refuses it.
  std::string big = Record(1, 2, 3, {}).ToJson();
  big.insert(1, std::string(Version::kMaxBytes, ' '));
  const std::string deep = R"({"packageUrl": )" + std::string(200000, '[') + std::string(200000, ']') + "}";
  for (const auto& [body, line] : {std::pair{big, "larger than 1048576 bytes"}, std::pair{deep, "deeper than 64"}}) {
    server.Put(kVersionPath, body);
    states.clear();
    Engine::LogCapture log;
    Start();
    mgr->Update(State::DownloadVersion);
    ASSERT_TRUE(RunUntilState({State::UpToData, State::FailToUpdate}));
    EXPECT_EQ(Last(), State::FailToUpdate) << line;
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, line));
  }
}

// A slow answer is bounded by the time-outs of the transfer (the wait for the head, the pauses
// within the body), not by a fixed time for the whole: this one takes some four seconds.
TEST_F(UpdateSafetyTest, ASlowButSteadyVersionFileIsRead) {
  Serve(Record(1, 2, 3, {}));
  server.SetFault(kVersionPath, {.trickleMs = 1000});
  Start();
  mgr->Update(State::DownloadVersion);
  ASSERT_TRUE(RunUntilState({State::UpToData, State::FailToUpdate}));
  EXPECT_EQ(Last(), State::UpToData);
}

TEST_F(UpdateSafetyTest, ThePackagedManifestIsReadOncePerBoot) {
  Installed();
  Start();
  const int reads = Engine::AndroidAssetHelper::ReadCount("project.bin");
  for (int i = 0; i < 3; ++i) Storage::Ins()->InitSearchPath();
  mgr->Update(State::DownloadVersion);
  ASSERT_TRUE(RunUntilState({State::UpToData, State::FailToUpdate}));
  EXPECT_EQ(Engine::AndroidAssetHelper::ReadCount("project.bin"), reads);
  // The game's reload is a new boot, which reads it anew.
  FileUtils::Ins().destroyInstance();
  Storage::Ins()->InitSearchPath();
  EXPECT_EQ(Engine::AndroidAssetHelper::ReadCount("project.bin"), reads + 1);
}

}  // namespace
