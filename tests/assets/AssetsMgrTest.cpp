/*
 * Runs the hot-update manager through whole update flows against a test HTTP server. A test serves
 * a version record and its packages, starts the manager over a packaged 1.2.3 manifest, sends it
 * DownloadVersion and pumps frames until an end state comes up. It then compares the states passed
 * through with the files on disk, the stored search paths and the requests the server counted. The
 * record has to be served before the version request goes out, and a test that judges several
 * flows clears `states` between them so that each road is judged alone.
 */
#include <gtest/gtest.h>

#include "assets/HotUpdateFixture.h"
#include "engine/log/Log.h"

using VersionCtrl::State;
using VersionCtrl::Version;
namespace fs = std::filesystem;

namespace {

class AssetsMgrTest : public HotUpdateFixture {
 protected:
  // A server at 1.2.5 with packages for 1.2.4 and 1.2.5 over a packaged 1.2.3.
  Version TwoPackages() {
    // Both packages carry release/a.js with different text, so a test can tell which version's
    // folder a lookup hit, while release/b.js is in 1.2.5 only.
    Version s = Record(1, 2, 5, {"1.2.4", "1.2.5"});
    s.assets["1.2.4"] = Publish("1.2.4", "p4.zip", {{"release/a.js", "a4"}, {"language/update.json", "{}"}});
    s.assets["1.2.5"] = Publish("1.2.5", "p5.zip", {{"release/a.js", "a5"}, {"release/b.js", "b5"}});
    return s;
  }
};

TEST_F(AssetsMgrTest, FirstStartUpToDateWritesTheManifestCopyAtTheEndOfTheFrame) {
  Serve(Record(1, 2, 3, {}));
  Start();
  EXPECT_TRUE(mgr->isNewDevice);
  // The copy of the manifest is what tells a later start that this package has run before. Right
  // after Start it must not be there yet; it is checked again once frames have run.
  EXPECT_FALSE(fs::exists(writable + "/project.bin"));
  mgr->Update(State::DownloadVersion);
  ASSERT_TRUE(RunUntilState({State::UpToData, State::FailToUpdate}));
  EXPECT_EQ(Road(), (std::vector<State>{State::DownloadVersion, State::UpToData}));
  EXPECT_TRUE(fs::exists(writable + "/project.bin"));
  EXPECT_EQ(mgr->LocalVersion(), "1.2.3");
  EXPECT_EQ(hub.Count(), 0u);

  // The next start of the same package is not a first start.
  Start();
  EXPECT_FALSE(mgr->isNewDevice);
}

TEST_F(AssetsMgrTest, WithoutAPackagedManifestNothingIsCopiedAndTheLogSaysSo) {
  fs::remove(packaged + "/project.bin");
  // Without a manifest the local version reads 0.0.0, so serving the same numbers leaves nothing
  // to download and the flow can still end as up to date.
  Serve(Record(0, 0, 0, {}));
  Engine::LogCapture log;
  Start();
  EXPECT_TRUE(mgr->isNewDevice);
  mgr->Update(State::DownloadVersion);
  ASSERT_TRUE(RunUntilState({State::UpToData, State::FailToUpdate}));
  EXPECT_FALSE(fs::exists(writable + "/project.bin"));
  EXPECT_FALSE(log.Contains("Write file"));
  // With no copy written, the next start cannot be told from a first one, which is why the log has
  // to carry an error about it.
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "every start counts as the first start of this package"));
  EXPECT_EQ(mgr->LocalVersion(), "0.0.0");
}

TEST_F(AssetsMgrTest, AFailedVersionRequestNamesTheAddress) {
  server.Remove(kVersionPath);
  Engine::LogCapture log;
  Start();
  mgr->Update(State::DownloadVersion);
  ASSERT_TRUE(RunUntilState({State::FailToUpdate, State::UpToData}));
  // One single error entry has to hold both the status and the address. Two entries with one half
  // each would leave `named` false.
  bool named = false;
  for (const auto& entry : log.Entries())
    named |= entry.type == Engine::LogType::Error && entry.message.find("404") != std::string::npos &&
             entry.message.find(mgr->API_GET_VERSION()) != std::string::npos;
  EXPECT_TRUE(named);
}

TEST_F(AssetsMgrTest, AddressOfTheVersionFile) {
  Start();
  const std::string base = server.Url("") + "/";
  EXPECT_EQ(mgr->API_GET_VERSION(), base + "c/android/release/version.bin");
  // The address is put together on each call, so a change of mode or parent channel shows without
  // another Start. Dev mode turns the release folder into beta, and a parent channel takes the
  // place of the own channel "c".
  Storage::Ins()->mode = Storage::Mode::Dev;
  EXPECT_EQ(mgr->API_GET_VERSION(), base + "c/android/beta/version.bin");
  settings->parentChannel = "parent";
  EXPECT_EQ(mgr->API_GET_VERSION(), base + "parent/android/beta/version.bin");
  // A path that already ends in a slash comes back unchanged, with no second slash added.
  EXPECT_EQ(VersionCtrl::AssetsMgr::adjustPath("x/"), "x/");
}

TEST_F(AssetsMgrTest, NeedUpdateDownloadsInstallsAndTheRebootSearchesTheNewFolders) {
  Version s = TwoPackages();
  Serve(s);
  // With StartWhenNeeded the flow goes on from NeedUpdate to StartDownload by itself. After a
  // plain Start() it rests at NeedUpdate until the test sends StartDownload.
  Start(StartWhenNeeded);
  mgr->Update(State::DownloadVersion);
  ASSERT_TRUE(RunUntilState({State::UpdateSuccess, State::FailToUpdate}));
  EXPECT_EQ(Road(), (std::vector<State>{State::DownloadVersion, State::NeedUpdate, State::StartDownload,
                                        State::Updating, State::UnZip, State::UpdateSuccess}));
  // The packaged 1.2.3 is older than both history entries, so both packages are planned and the
  // total is the sum of their sizes.
  EXPECT_EQ(mgr->FileSize(), s.assets["1.2.4"].size + s.assets["1.2.5"].size);
  EXPECT_EQ(mgr->DownloadSize(), mgr->FileSize());
  // Each package starts at 0 and climbs to 100.
  ASSERT_GE(zipSteps.size(), 4u);
  EXPECT_EQ(zipSteps.front(), 0);
  EXPECT_EQ(zipSteps.back(), 100);
  // Two packages give two zeros; a single progress run over both together would give one.
  EXPECT_EQ(std::count(zipSteps.begin(), zipSteps.end(), 0), 2);

  EXPECT_EQ(Read(update + "1.2.5/release/a.js"), "a5");
  EXPECT_EQ(Read(update + "1.2.4/release/a.js"), "a4");
  EXPECT_FALSE(fs::exists(update + "1.2.5/p5.zip"));
  // During the update the new record waits in the temp folder. After success it is gone from there
  // and the record in the update folder reads 1.2.5.
  EXPECT_FALSE(fs::exists(writable + "/temp/project.bin"));
  EXPECT_EQ(Version::FromUrl(update + "project.bin")->DisplayVersion(), "1.2.5");
  // The stored paths run from old to new, but the folders searched run from new to old. That is
  // why release/a.js, present in both versions, resolves to the 1.2.5 file.
  EXPECT_EQ(Storage::Ins()->SearchPaths, (std::vector<std::string>{"1.2.4", "1.2.5"}));
  EXPECT_EQ(UpdateFolders(), (std::vector<std::string>{update + "1.2.5/", update + "1.2.4/"}));
  EXPECT_EQ(FileUtils::Ins().getFullPath("release/a.js"), update + "1.2.5/release/a.js");
  EXPECT_EQ(hub.Count(), 0u);

  // Reboot: the same device starts again; the server still offers 1.2.5.
  states.clear();
  server.ClearHits();
  // Dropping the file utilities and loading the storage again makes the second start build its
  // search folders from what was stored, not from what the first run left in memory.
  FileUtils::Ins().destroyInstance();
  Storage::Load();
  Start(StartWhenNeeded);
  EXPECT_FALSE(mgr->isNewDevice);
  EXPECT_EQ(mgr->LocalVersion(), "1.2.5");
  mgr->Update(State::DownloadVersion);
  ASSERT_TRUE(RunUntilState({State::UpToData, State::FailToUpdate}));
  EXPECT_EQ(Road(), (std::vector<State>{State::DownloadVersion, State::UpToData}));
  // The one request is for the version file; no package is fetched a second time.
  EXPECT_EQ(server.Hits().size(), 1u);
  EXPECT_EQ(FileUtils::Ins().getFullPath("release/b.js"), update + "1.2.5/release/b.js");
}

TEST_F(AssetsMgrTest, AnAcceptedVersionIsNotFetchedAgain) {
  Version s = TwoPackages();
  Serve(s);
  Version accepted = Record(1, 2, 4, {"1.2.4"});
  // A copy equal to the packaged manifest makes this a repeated start. Without it the start would
  // count as the first of a new package and the accepted 1.2.4 record would be thrown away with
  // the update folders.
  Put(writable + "/project.bin", Read(packaged + "/project.bin"));
  Put(update + "project.bin", accepted.ToJson());
  Start();
  EXPECT_EQ(mgr->LocalVersion(), "1.2.4");
  mgr->Update(State::DownloadVersion);
  ASSERT_TRUE(RunUntilState({State::NeedUpdate, State::FailToUpdate}));
  // The history offers 1.2.4 and 1.2.5, but 1.2.4 is already accepted, so the plan holds only
  // p5.zip and the total size is that package alone.
  ASSERT_EQ(mgr->downloadUnits.size(), 1u);
  EXPECT_EQ(mgr->downloadUnits[0]->downUrl, server.Url("/pkg/1.2.5/p5.zip"));
  EXPECT_EQ(mgr->downloadUnits[0]->savePath, writable + "/temp/p5.zip");
  EXPECT_EQ(mgr->FileSize(), s.assets["1.2.5"].size);
  EXPECT_TRUE(fs::exists(writable + "/temp/project.bin"));
}

TEST_F(AssetsMgrTest, ADroppedDownloadResumesAndInstalls) {
  Version s = Record(1, 2, 4, {"1.2.4"});
  std::map<std::string, std::string> files;
  for (int i = 0; i < 8; ++i) files["release/f" + std::to_string(i)] = TestSupport::Content(40000, i + 1);
  s.assets["1.2.4"] = Publish("1.2.4", "p.zip", files);
  Serve(s);
  // Only the first request is cut, at half the package; with times = 1 the next one is answered
  // normally.
  server.SetFault("/pkg/1.2.4/p.zip", {.dropAfter = s.assets["1.2.4"].size / 2, .times = 1});
  Start(StartWhenNeeded);
  mgr->Update(State::DownloadVersion);
  ASSERT_TRUE(RunUntilState({State::UpdateSuccess, State::FailToUpdate}));
  EXPECT_EQ(Road().back(), State::UpdateSuccess);
  std::vector<std::optional<std::int64_t>> ranges;
  for (const auto& h : server.Hits())
    if (h.path == "/pkg/1.2.4/p.zip") ranges.push_back(h.rangeFrom);
  ASSERT_EQ(ranges.size(), 2u);
  // The second request begins at the first byte that is still missing, so the half already
  // received is kept.
  EXPECT_EQ(ranges[1], s.assets["1.2.4"].size / 2);
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing two texts of 40000 bytes, as
  // EXPECT_EQ would.
  EXPECT_TRUE(Read(update + "1.2.4/release/f7") == files["release/f7"]);
}

TEST_F(AssetsMgrTest, APackageThatFailsForGoodStopsTheUpdate) {
  struct Case {
    const char* name;
    bool wrongDigest;
  };
  // One package fails while 1.2.4 stays good: either its digest does not match or the server no
  // longer has it. A single bad package must be enough to stop the whole update.
  for (const Case& c : {Case{"digest", true}, Case{"missing", false}}) {
    SCOPED_TRACE(c.name);
    states.clear();
    // Packages left waiting by the previous case would be taken as already downloaded.
    fs::remove_all(writable + "/temp");
    Version s = TwoPackages();
    if (c.wrongDigest) {
      // The digest is changed in the record after publishing, so the file arrives complete and
      // fails only when it is checked.
      s.assets["1.2.5"].md5 = TestSupport::Md5Hex("another file");
    } else {
      server.Remove("/pkg/1.2.5/p5.zip");
    }
    Serve(s);
    Start(StartWhenNeeded);
    mgr->Update(State::DownloadVersion);
    ASSERT_TRUE(RunUntilState({State::FailToUpdate}));
    // The other package may still be on its way when the failure is reported. Waiting for idle and
    // running a few more frames gives a late completion its chance to start the unpacking, which
    // the count of UnZip below would show.
    ASSERT_TRUE(RunUntil([&] { return downloads->Idle(); }));
    for (int i = 0; i < 5; ++i) Frame();
    auto road = Road();
    EXPECT_EQ(road.back(), State::FailToUpdate);
    EXPECT_EQ(std::count(road.begin(), road.end(), State::UnZip), 0);
    EXPECT_EQ(mgr->errorUnits.size(), 1u);
    // With no record accepted and no search path stored, the device stays on the packaged version.
    EXPECT_FALSE(fs::exists(update + "project.bin"));
    EXPECT_TRUE(Storage::Ins()->SearchPaths.empty());
    // A bad package must not stay in the temp folder, because a file found there would be taken as
    // already downloaded by the next attempt.
    EXPECT_FALSE(fs::exists(writable + "/temp/p5.zip"));
  }
}

TEST_F(AssetsMgrTest, ADamagedPackageIsReportedAndNothingIsAccepted) {
  Version s = Record(1, 2, 4, {"1.2.4"});
  // The record gives the true digest and size of this text, so the download itself passes and the
  // failure comes only from unpacking. The road therefore holds UnZip exactly once before
  // FailToUpdate.
  const std::string junk = "PK\x03\x04 this is not an archive at all";
  server.Put("/pkg/1.2.4/p.zip", junk);
  s.assets["1.2.4"] = VersionCtrl::AssetItem("p.zip", TestSupport::Md5Hex(junk), static_cast<std::uint32_t>(junk.size()));
  Serve(s);
  Start(StartWhenNeeded);
  mgr->Update(State::DownloadVersion);
  ASSERT_TRUE(RunUntilState({State::FailToUpdate, State::UpdateSuccess}));
  const auto road = Road();
  EXPECT_EQ(road.back(), State::FailToUpdate);
  EXPECT_EQ(std::count(road.begin(), road.end(), State::UnZip), 1);
  EXPECT_FALSE(fs::exists(update + "project.bin"));
  EXPECT_TRUE(Storage::Ins()->SearchPaths.empty());
  EXPECT_TRUE(UpdateFolders().empty());
}

TEST_F(AssetsMgrTest, VersionFileFailures) {
  struct Case {
    const char* name;
    std::function<void()> serve;
  };
  // Each case is a function and not a ready record, so it changes what the server offers only when
  // its turn in the loop comes.
  const Case cases[] = {
      {"missing", [&] { server.Remove(kVersionPath); }},
      {"not a record", [&] { server.Put(kVersionPath, "[1, 2]"); }},
      {"no history", [&] { server.Put(kVersionPath, R"({"mainVersion": 1, "subVersion": 2, "updateVersion": 4})"); }},
      {"unsafe history", [&] { Serve(Record(1, 2, 4, {"../../victim"})); }},
      {"unsafe package path",
       [&] {
         Version s = Record(1, 2, 4, {"1.2.4"});
         s.assets["1.2.4"] = VersionCtrl::AssetItem("../../outside.zip", "00", 1);
         Serve(s);
       }},
      {"absolute package path",
       [&] {
         Version s = Record(1, 2, 4, {"1.2.4"});
         s.assets["1.2.4"] = VersionCtrl::AssetItem("/etc/x.zip", "00", 1);
         Serve(s);
       }},
  };
  // This folder is the bait for the history entry "../../victim": if a version name from the
  // server were used as a path unchecked, the folder could be touched. It is looked for after
  // every case.
  fs::create_directories(root / "victim");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    states.clear();
    server.ClearHits();
    c.serve();
    // The list starts with one server in each case, so a count of one afterwards shows that a
    // refused record did not change it.
    settings->servers = {std::make_shared<ServerData>()};
    Start(StartWhenNeeded);
    mgr->Update(State::DownloadVersion);
    ASSERT_TRUE(RunUntilState({State::FailToUpdate, State::UpToData, State::NeedUpdate}));
    // A bad record is refused before any plan is made: NeedUpdate never appears, and the single
    // request counted below is the one for the version file.
    EXPECT_EQ(Road(), (std::vector<State>{State::DownloadVersion, State::FailToUpdate}));
    EXPECT_EQ(server.Hits().size(), 1u);
    EXPECT_EQ(settings->servers.size(), 1u);
    EXPECT_TRUE(fs::exists(root / "victim"));
  }
}

TEST_F(AssetsMgrTest, NewBigVersionStillSwitchesTheServers) {
  Version s = TwoPackages();
  // The record also has two packages to fetch, yet a newer big version goes first: the road ends
  // at NewBigVersion without passing NeedUpdate.
  s.big = "2.0.0";
  auto server1 = std::make_shared<ServerData>();
  server1->host = "game.example";
  s.servers = {server1};
  Serve(s);
  Start(StartWhenNeeded);
  mgr->Update(State::DownloadVersion);
  ASSERT_TRUE(RunUntilState({State::NewBigVersion, State::FailToUpdate}));
  // The result is not looked at here, because the assertion on the list size below fails if the
  // wait ran out.
  RunUntil([&] { return settings->servers.size() == 1; });
  EXPECT_EQ(Road(), (std::vector<State>{State::DownloadVersion, State::NewBigVersion}));
  ASSERT_EQ(settings->servers.size(), 1u);
  EXPECT_EQ(settings->servers[0]->host, "game.example");
  EXPECT_FALSE(settings->isVerify);
}

TEST_F(AssetsMgrTest, TheVerificationServerReplacesTheListWhenItsVersionIsPackaged) {
  struct Case {
    const char* verifyVersion;
    bool verify;
  };
  // The verification version has to equal the packaged 1.2.3 in full. The shorter "1.2" does not
  // count as a match, and neither does the newer 1.2.4.
  for (const Case& c : {Case{"1.2.3", true}, Case{"1.2", false}, Case{"1.2.4", false}}) {
    SCOPED_TRACE(c.verifyVersion);
    states.clear();
    Version s = Record(1, 2, 3, {});
    s.verifyVersion = c.verifyVersion;
    s.verifyServer = std::make_shared<ServerData>();
    s.verifyServer->host = "review.example";
    auto normal = std::make_shared<ServerData>();
    normal->host = "game.example";
    s.servers = {normal};
    Serve(s);
    Start();
    mgr->Update(State::DownloadVersion);
    ASSERT_TRUE(RunUntilState({State::UpToData, State::FailToUpdate}));
    // The size is one in every case, since the verification server takes the place of the normal
    // list and is not added to it.
    ASSERT_EQ(settings->servers.size(), 1u);
    EXPECT_EQ(settings->servers[0]->host, c.verify ? "review.example" : "game.example");
    EXPECT_EQ(settings->isVerify, c.verify);
  }
}

TEST_F(AssetsMgrTest, VersionCheckBranches) {
  struct Case {
    const char* name;
    std::uint32_t sMain, sSub, sUpd;
    std::vector<std::string> his;
    const char* accepted;  // installed record's version, or empty
    State outcome;
    const char* local;
    const char* logLine;
    // When set, the stored search paths must end up empty; otherwise they must equal the served
    // history.
    bool searchEmptied = false;
  };
  // In the second case the server offers 1.1.9, but the packaged 1.2.3 has the higher sub version,
  // so 1.2.3 stays and the served history is not used. In the third the device has 1.2.6 while the
  // server lists only 1.2.4 and 1.2.5, so it goes back to 1.2.5.
  const Case cases[] = {
      {"same as local", 1, 2, 3, {}, "", State::UpToData, "1.2.3", nullptr},
      {"older sub than packaged", 1, 1, 9, {"1.1.9"}, "", State::UpToData, "1.2.3", "0->", true},
      {"withdrawn version", 1, 2, 5, {"1.2.4", "1.2.5"}, "1.2.6", State::UpToData, "1.2.5", "del version 1.2.6"},
      {"back to the package", 1, 2, 3, {}, "1.2.6", State::UpToData, "1.2.3", nullptr},
      {"newer sub", 1, 3, 0, {}, "", State::UpToData, "1.3.0", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    states.clear();
    // The accepted record of the previous case has to go, and the manifest copy has to match, or
    // the start would be judged by leftovers or as a first one.
    fs::remove(update + "project.bin");
    Put(writable + "/project.bin", Read(packaged + "/project.bin"));
    if (*c.accepted) {
      auto parts = VersionNumber::Parse(c.accepted).Parts();
      Put(update + "project.bin", Record(parts[0], parts[1], parts[2], {c.accepted}).ToJson());
    }
    // No served record names 1.2.9, so finding it afterwards would mean that the stored paths were
    // not replaced.
    Storage::Ins()->SearchPaths = {"1.2.9"};
    Serve(Record(c.sMain, c.sSub, c.sUpd, c.his));
    Engine::LogCapture capture;
    Start();
    mgr->Update(State::DownloadVersion);
    ASSERT_TRUE(RunUntilState({State::UpToData, State::FailToUpdate, State::NeedUpdate}));
    EXPECT_EQ(Road().back(), c.outcome);
    EXPECT_EQ(mgr->LocalVersion(), c.local);
    EXPECT_EQ(Storage::Ins()->SearchPaths, c.searchEmptied ? std::vector<std::string>{} : c.his);
    if (c.logLine) {
      EXPECT_TRUE(capture.Contains(c.logLine));
    }
  }
}

TEST_F(AssetsMgrTest, AnUnreadableAcceptedRecordIsRemovedAndTheFlowGoesOn) {
  // The matching copy rules out a first start, which would empty the update folder anyway and hide
  // whether the unreadable record was removed for its own sake.
  Put(writable + "/project.bin", Read(packaged + "/project.bin"));
  Put(update + "project.bin", "{ not json");
  Serve(Record(1, 2, 3, {}));
  Engine::LogCapture capture;
  Start();
  EXPECT_EQ(mgr->LocalVersion(), "1.2.3");
  EXPECT_FALSE(fs::exists(update + "project.bin"));
  mgr->Update(State::DownloadVersion);
  ASSERT_TRUE(RunUntilState({State::UpToData, State::FailToUpdate}));
  EXPECT_EQ(Road().back(), State::UpToData);
  EXPECT_FALSE(capture.Contains("project file is null"));
}

TEST_F(AssetsMgrTest, ADifferentPackageEmptiesTheUpdateFolders) {
  // This text differs from the packaged manifest, which is enough to mark the installed package as
  // another one. Updates made for the old package, files and record alike, must then go.
  Put(writable + "/project.bin", "an older package's manifest");
  Put(update + "1.0.1/release/a.js", "old");
  Put(update + "project.bin", Record(1, 0, 1, {"1.0.1"}).ToJson());
  Start();
  EXPECT_TRUE(mgr->isNewDevice);
  EXPECT_EQ(mgr->LocalVersion(), "1.2.3");
  EXPECT_FALSE(fs::exists(update + "1.0.1"));
  EXPECT_FALSE(fs::exists(update + "project.bin"));
  EXPECT_EQ(Read(writable + "/project.bin"), Read(packaged + "/project.bin"));
}

TEST_F(AssetsMgrTest, StartingWithoutAPlanDoesNothingAndARepeatedStartSubscribesOnce) {
  Start();
  // No version check has run, so there are no units to fetch: nothing subscribes to the hub and no
  // download starts.
  mgr->Update(State::StartDownload);
  EXPECT_EQ(hub.Count(), 0u);
  EXPECT_TRUE(downloads->Idle());

  states.clear();
  Serve(TwoPackages());
  mgr->Update(State::DownloadVersion);
  ASSERT_TRUE(RunUntilState({State::NeedUpdate, State::FailToUpdate}));
  mgr->Update(State::StartDownload);
  // This copies the vector, so the first plan's units can still be compared after the second start
  // has replaced them.
  auto first = mgr->downloadUnits;
  mgr->Update(State::StartDownload);
  // The second start makes new units and marks the old ones as deleted, but the hub still has one
  // subscriber. A second subscription could report each package twice, and the two completed units
  // at the end would not come out.
  EXPECT_EQ(hub.Count(), 1u);
  EXPECT_NE(mgr->downloadUnits[0], first[0]);
  EXPECT_TRUE(first[0]->isDelete);
  ASSERT_TRUE(RunUntilState({State::UpdateSuccess, State::FailToUpdate}));
  EXPECT_EQ(Road().back(), State::UpdateSuccess);
  EXPECT_EQ(mgr->completeUnits.size(), 2u);
}

}  // namespace
