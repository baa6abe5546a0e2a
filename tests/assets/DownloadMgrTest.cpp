/*
 * Tests the download engine with real transfers from a loopback HTTP server. Unit() builds a
 * download whose callbacks write into heard_, DownloadAsync() queues it, and the tests pump
 * Update(), which reports finished units to those callbacks. Data gathers in the save path plus
 * ".temp" and ends up under the save path itself, and resuming starts from that partial file. The
 * checks compare what each unit heard with the files left on disk and the requests and ranges the
 * server recorded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "assets/DownloadMgr.h"
#include "assets/DownloadTestSupport.h"
#include "assets/LoopbackHttpServer.h"
#include "foundation/ContentFixture.h"
#include "engine/log/Log.h"

using namespace TestSupport;
namespace fs = std::filesystem;

namespace {

// What one unit heard from the engine, in order.
struct Heard {
  // Progress, completion and error calls share one list so their order can be checked; the
  // counters beside it show a report made twice.
  std::vector<std::string> events;
  int completes = 0;
  int errors = 0;
  std::string lastError;
};

class DownloadMgrTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    // timeouts() hands out a reference to settings shared by all downloads, so the old values are
    // kept and put back for later tests.
    saved_ = DownloadFileMac::timeouts();
    // Short limits let a test with a slow answer run into the time-out quickly.
    DownloadFileMac::timeouts() = {.request = 300, .readWrite = 300, .streamRead = 300};
  }
  void TearDown() override {
    // The manager goes first, while the shortened time-outs and the records its callbacks write to
    // still exist. heard_ is declared after mgr_, so left to the destructor it would be destroyed
    // before the manager.
    mgr_.reset();
    DownloadFileMac::timeouts() = saved_;
    ContentFixture::TearDown();
  }

  DownloadUnitPtr Unit(const std::string& name, const std::string& body, bool withSize = true,
                       bool withMd5 = true) {
    auto unit = std::make_shared<DownloadUnit>();
    unit->name = name;
    unit->downUrl = server_.Url("/" + name);
    unit->savePath = writable + "/temp/" + name;
    // Leaving out the size makes the engine ask the server for it; leaving out the digest gives
    // the finished file nothing to be compared with.
    if (withSize) unit->size = static_cast<std::uint32_t>(body.size());
    if (withMd5) unit->md5 = Md5Hex(body);
    // A reference into a std::map stays valid when other names are added, so the callbacks may
    // keep it. The entry must not be erased while the unit can still report; clearing it by
    // assignment is fine.
    Heard& h = heard_[name];
    unit->progressFun = [&h](const DownloadUnitPtr&, std::uint32_t cur, std::uint32_t all) {
      h.events.push_back("progress " + std::to_string(cur) + "/" + std::to_string(all));
    };
    unit->completeFun = [&h](const DownloadUnitPtr&) {
      ++h.completes;
      h.events.push_back("complete");
    };
    unit->errorFun = [&h](const DownloadUnitPtr&, const std::string& msg) {
      ++h.errors;
      h.lastError = msg;
      h.events.push_back("error");
    };
    return unit;
  }

  bool PumpUntilIdle() {
    // Idle is about the manager as a whole. A unit can have reported while a worker is still
    // winding down, so tests that count reports or look for late ones wait for this too.
    return PumpUntil([&] { mgr_->Update(); }, [&] { return mgr_->Idle(); });
  }
  // Looking up an unknown name creates an empty entry, so a misspelt name never counts as finished
  // and the wait ends in a failed assertion.
  bool Finished(const std::string& name) { return heard_[name].completes + heard_[name].errors > 0; }
  bool PumpUntilFinished(const std::vector<std::string>& names) {
    return PumpUntil([&] { mgr_->Update(); }, [&] {
      for (const auto& n : names)
        if (!Finished(n)) return false;
      return true;
    });
  }

  DownloadFileMac::Timeouts saved_;
  LoopbackHttpServer server_;
  std::unique_ptr<DownloadMgr> mgr_ = std::make_unique<DownloadMgr>();
  std::map<std::string, Heard> heard_;
};

TEST_F(DownloadMgrTest, CompletesWithAFinalProgressCallAndLeavesNoTemporaryFile) {
  const std::string body = Content(200000);
  server_.Put("/a.zip", body);
  auto unit = Unit("a.zip", body);
  mgr_->DownloadAsync(unit);
  ASSERT_TRUE(PumpUntilFinished({"a.zip"}));
  ASSERT_TRUE(PumpUntilIdle());
  const Heard& h = heard_["a.zip"];
  EXPECT_EQ(h.completes, 1);
  EXPECT_EQ(h.errors, 0) << h.lastError;
  ASSERT_GE(h.events.size(), 2u);
  // The last progress call comes right before the completion and shows the full size, so a
  // progress bar is sure to reach its end.
  EXPECT_EQ(h.events[h.events.size() - 2], "progress 200000/200000");
  EXPECT_EQ(h.events.back(), "complete");
  EXPECT_TRUE(ReadFile(unit->savePath) == body);
  EXPECT_FALSE(fs::exists(unit->savePath + ".temp"));
  // A completed unit carries the same mark as a deleted one, so the mark alone does not tell that
  // a download was cancelled.
  EXPECT_TRUE(unit->isDelete);
}

TEST_F(DownloadMgrTest, UnknownSizesAreAskedForAndEmptyFilesComplete) {
  const std::string body = Content(5000, 2);
  server_.Put("/sized", body);
  server_.Put("/empty", "");
  // The first unit lacks only its size, which must be filled in from the server. The second lacks
  // both size and digest, and its empty file must still be created on disk.
  auto sized = Unit("sized", body, false, true);
  auto empty = Unit("empty", "", false, false);
  mgr_->DownloadAsync(sized);
  mgr_->DownloadAsync(empty);
  ASSERT_TRUE(PumpUntilFinished({"sized", "empty"}));
  EXPECT_EQ(heard_["sized"].completes, 1);
  EXPECT_EQ(sized->size, 5000u);
  EXPECT_TRUE(ReadFile(sized->savePath) == body);
  EXPECT_EQ(heard_["empty"].completes, 1);
  EXPECT_TRUE(fs::exists(empty->savePath));
  EXPECT_EQ(fs::file_size(empty->savePath), 0u);
}

TEST_F(DownloadMgrTest, FilesAlreadyOnDiskNeedNoRequest) {
  const std::string body = Content(3000, 3);
  server_.Put("/done", body);
  server_.Put("/temp", body);
  server_.Put("/stale", body);
  auto done = Unit("done", body);
  auto temp = Unit("temp", body);
  auto stale = Unit("stale", body);
  // Three states left by an earlier run: a finished file, a complete temporary file that only
  // needs its final name, and a final file with the wrong content.
  WriteFile(done->savePath, body);
  WriteFile(temp->savePath + ".temp", body);
  WriteFile(stale->savePath, "not the file");
  for (auto& u : {done, temp, stale}) mgr_->DownloadAsync(u);
  ASSERT_TRUE(PumpUntilFinished({"done", "temp", "stale"}));
  EXPECT_EQ(server_.Hits().size(), 0u);
  EXPECT_EQ(heard_["done"].completes, 1);
  EXPECT_EQ(heard_["temp"].completes, 1);
  EXPECT_TRUE(ReadFile(temp->savePath) == body);
  EXPECT_FALSE(fs::exists(temp->savePath + ".temp"));
  // A final file that does not match is deleted and reported, not fetched again.
  EXPECT_EQ(heard_["stale"].errors, 1);
  EXPECT_EQ(heard_["stale"].lastError, "Check MD5 Error ");
  EXPECT_TRUE(stale->md5Fail);
  EXPECT_FALSE(fs::exists(stale->savePath));
}

TEST_F(DownloadMgrTest, ResumesFromTheTemporaryFile) {
  const std::string body = Content(100000, 4);
  server_.Put("/r", body);
  auto unit = Unit("r", body);
  // The first 40000 of 100000 bytes are already there. Offsets count from 0, so the request has to
  // start at 40000, and with the size known one request is enough.
  WriteFile(unit->savePath + ".temp", body.substr(0, 40000));
  mgr_->DownloadAsync(unit);
  ASSERT_TRUE(PumpUntilFinished({"r"}));
  EXPECT_EQ(heard_["r"].completes, 1);
  EXPECT_TRUE(ReadFile(unit->savePath) == body);
  ASSERT_EQ(server_.Hits().size(), 1u);
  EXPECT_EQ(server_.Hits()[0].rangeFrom, 40000);
}

TEST_F(DownloadMgrTest, ADroppedConnectionIsResumedWhereItBroke) {
  const std::string body = Content(300000, 5);
  server_.Put("/d", body);
  // The first connection breaks after 120000 bytes and the fault is then used up.
  server_.SetFault("/d", {.dropAfter = 120000, .times = 1});
  auto unit = Unit("d", body);
  mgr_->DownloadAsync(unit);
  ASSERT_TRUE(PumpUntilFinished({"d"}));
  EXPECT_EQ(heard_["d"].completes, 1);
  EXPECT_TRUE(ReadFile(unit->savePath) == body);
  auto hits = server_.Hits();
  ASSERT_EQ(hits.size(), 2u);
  // The first request asks for the whole file. The second starts at byte 120000, since bytes 0 to
  // 119999 were kept.
  EXPECT_FALSE(hits[0].rangeFrom);
  EXPECT_EQ(hits[1].rangeFrom, 120000);
}

TEST_F(DownloadMgrTest, AWholeFileInsteadOfTheRestRestartsFromTheFirstByte) {
  const std::string body = Content(50000, 6);
  server_.Put("/w", body);
  // The server ignores the range and sends all 50000 bytes. Adding them to the 20000 on disk would
  // give a file of 70000, so the partial data has to be dropped first.
  server_.SetFault("/w", {.ignoreRange = true});
  auto unit = Unit("w", body);
  WriteFile(unit->savePath + ".temp", body.substr(0, 20000));
  mgr_->DownloadAsync(unit);
  ASSERT_TRUE(PumpUntilFinished({"w"}));
  EXPECT_EQ(heard_["w"].completes, 1);
  EXPECT_TRUE(ReadFile(unit->savePath) == body);
}

TEST_F(DownloadMgrTest, NotFoundAndDigestFailuresAreReportedOnceAndLeaveNoFile) {
  const std::string body = Content(10000, 7);
  server_.Put("/bad", body);
  auto missing = Unit("missing", body);
  auto bad = Unit("bad", body);
  // The size is still right, so the file is fetched in full and fails only at the digest check.
  bad->md5 = Md5Hex("something else");
  // Ten bytes of an earlier attempt, which must also be gone once the server has said that the
  // file does not exist.
  WriteFile(missing->savePath + ".temp", body.substr(0, 10));
  mgr_->DownloadAsync(missing);
  mgr_->DownloadAsync(bad);
  ASSERT_TRUE(PumpUntilFinished({"missing", "bad"}));
  // Pumping on until idle gives a second report of the same failure the chance to appear before
  // the counts are read.
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(heard_["missing"].errors, 1);
  // rfind with position 0 looks only at the start of the text, so this asks whether the message
  // begins with the prefix.
  EXPECT_EQ(heard_["missing"].lastError.rfind("Download Error ", 0), 0u) << heard_["missing"].lastError;
  EXPECT_TRUE(missing->notFound);
  EXPECT_FALSE(fs::exists(missing->savePath + ".temp"));
  EXPECT_EQ(heard_["bad"].errors, 1);
  EXPECT_TRUE(bad->md5Fail);
  EXPECT_FALSE(fs::exists(bad->savePath));
  EXPECT_EQ(heard_["bad"].completes + heard_["missing"].completes, 0);
}

TEST_F(DownloadMgrTest, ALastingFailureIsReportedAfterABoundedNumberOfRuns) {
  // With no number of times given, the fault answers every request, so only the engine's own limit
  // ends the attempts.
  server_.SetFault("/down", {.status = 503});
  auto unit = Unit("down", Content(100, 8));
  mgr_->DownloadAsync(unit);
  ASSERT_TRUE(PumpUntilFinished({"down"}));
  EXPECT_EQ(heard_["down"].errors, 1);
  EXPECT_NE(heard_["down"].lastError.find("503"), std::string::npos) << heard_["down"].lastError;
  // Each run that brings no data makes one request, so the server's count equals the limit.
  EXPECT_EQ(server_.Count("/down"), DownloadFileMac::MaxFruitlessRuns);
}

TEST_F(DownloadMgrTest, ASlowAnswerIsRetriedFromTheStart) {
  const std::string body = Content(20000, 9);
  server_.Put("/slow", body);
  // The answer takes 2000 ms against limits of 300, so the first request times out; the second is
  // answered without delay.
  server_.SetFault("/slow", {.delayMs = 2000, .times = 1});
  auto unit = Unit("slow", body);
  WriteFile(unit->savePath + ".temp", body.substr(0, 500));
  mgr_->DownloadAsync(unit);
  ASSERT_TRUE(PumpUntilFinished({"slow"}));
  EXPECT_EQ(heard_["slow"].completes, 1);
  EXPECT_TRUE(ReadFile(unit->savePath) == body);
  auto hits = server_.Hits();
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].rangeFrom, 500);
  EXPECT_FALSE(hits[1].rangeFrom);  // the time-out threw the partial file away
}

TEST_F(DownloadMgrTest, TwentyUnitsUseAtMostEightWorkersOneTransferAtATimeAndKeepTheirConnections) {
  std::vector<std::string> names;
  // A slow first answer (well inside the time-outs) keeps every worker busy until all units
  // are queued, so none ends early and is replaced by a fresh one with a connection of its own.
  DownloadFileMac::timeouts() = {.request = 5000, .readWrite = 5000, .streamRead = 5000};
  server_.SetFault("/f0", {.delayMs = 500, .times = 1});
  for (int i = 0; i < 20; ++i) {
    const std::string name = "f" + std::to_string(i);
    // Every body has its own length, from 20000 to 39000 bytes.
    const std::string body = Content(20000 + i * 1000, 100 + i);
    server_.Put("/" + name, body);
    mgr_->DownloadAsync(Unit(name, body));
    names.push_back(name);
    EXPECT_LE(mgr_->WorkerCount(), DownloadMgr::MAX_THREAD_COUNT);
  }
  ASSERT_TRUE(PumpUntilFinished(names));
  for (const auto& n : names) EXPECT_EQ(heard_[n].completes, 1) << n;
  // The check inside the loop sees the worker count only between two calls; the peak also covers
  // the time while the files are transferred.
  EXPECT_LE(mgr_->PeakWorkerCount(), DownloadMgr::MAX_THREAD_COUNT);
  // Several workers may exist, but they take turns: no two transfers ever ran at the same moment.
  EXPECT_EQ(DownloadFileMac::PeakTransfers(), 1);
  // A finished transfer leaves its connection open for the worker's next file.
  EXPECT_LE(server_.Connections(), DownloadMgr::MAX_THREAD_COUNT);
}

TEST_F(DownloadMgrTest, CancelledUnitsHearNothing) {
  const std::string body = Content(1000, 10);
  server_.Put("/c", body);
  auto unit = Unit("c", body);
  mgr_->DownloadAsync(unit);
  // The unit is taken back before the first Update(), so nothing has been reported yet. The second
  // unit goes the other way, through clearing all downloads.
  mgr_->DeleteDownload(unit);
  auto other = Unit("o", body);
  server_.Put("/o", body);
  mgr_->DownloadAsync(other);
  mgr_->ClearAllDownloads();
  // Pumping until idle lets work already under way come to its end, so a late callback would show
  // up in the lists below.
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_TRUE(heard_["c"].events.empty());
  EXPECT_TRUE(heard_["o"].events.empty());
}

TEST_F(DownloadMgrTest, AThrowingCompletionDoesNotStopTheOthers) {
  Engine::LogCapture capture;
  std::vector<std::string> names = {"t0", "t1", "t2"};
  std::vector<DownloadUnitPtr> units;
  for (const auto& n : names) {
    const std::string body = Content(100, 20);
    server_.Put("/" + n, body);
    units.push_back(Unit(n, body));
  }
  // This replaces the recording callback and counts before it throws, so the unit still shows one
  // completion.
  units[0]->completeFun = [&](const DownloadUnitPtr&) {
    ++heard_["t0"].completes;
    throw std::runtime_error("listener broke");
  };
  // The first pump starts the worker; all three finish before the next pump, which then
  // reports them together: the throwing first completion must not keep the others from it.
  for (auto& u : units) mgr_->DownloadAsync(u);
  mgr_->Update();
  // The pump function is empty on purpose: workers finish on their own, but without Update()
  // nothing is handed out, so the three completions pile up.
  ASSERT_TRUE(PumpUntil([] {}, [&] { return mgr_->CompletionsWaiting() == 3; }));
  // This one call has to report all three, catch the exception of the first and write its text to
  // the log as an error.
  mgr_->Update();
  for (const auto& n : names) EXPECT_EQ(heard_[n].completes, 1) << n;
  EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "listener broke"));
}

TEST_F(DownloadMgrTest, FailureMarksAreClearedWhenAUnitRunsAgain) {
  const std::string body = Content(1000, 11);
  auto unit = Unit("again", body);
  // Nothing is served under this name yet, so the first run ends with the not-found mark set.
  mgr_->DownloadAsync(unit);
  ASSERT_TRUE(PumpUntilFinished({"again"}));
  ASSERT_TRUE(unit->notFound);
  server_.Put("/again", body);
  // The record is emptied in place and not erased, because the unit's callbacks still refer to it.
  // Without this the old error would make the second wait end at once.
  heard_["again"] = {};
  mgr_->DownloadAsync(unit);
  ASSERT_TRUE(PumpUntilFinished({"again"}));
  EXPECT_EQ(heard_["again"].completes, 1);
  // A mark left from the first run would make the finished file look missing to whoever reads the
  // unit.
  EXPECT_FALSE(unit->notFound);
}

}  // namespace
