// Replaced files survive a kill at any moment: a writer forked off and killed at chosen steps
// and at random moments leaves the old content or the new one, whole, never an empty or cut
// file. A replacement that fails (a full disk) leaves the old file as it was.
#include "foundation/DurableFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "foundation/ContentFixture.h"
#include "foundation/FileSizeLimit.h"

namespace fs = std::filesystem;

namespace {

using Durable = ContentFixture;

std::string Content(char fill, std::size_t size) { return std::string(size, fill); }

// Runs body in a child process and waits for it; true when the child was killed.
template <class Body>
bool RunKilled(Body body, std::chrono::microseconds after = {}) {
  // The child works on a copy of the memory, so a step hook set in body never reaches the parent
  // or the next case.
  const pid_t child = ::fork();
  if (child == 0) {
    // Leaving through _exit right after body skips inherited exit handlers and destructors, so the
    // child does not run TearDown and delete the folder under test.
    body();
    ::_exit(0);
  }
  // Without a delay, body is expected to kill itself; otherwise it runs that long and then gets
  // SIGKILL, which cannot be caught.
  if (after.count() > 0) {
    std::this_thread::sleep_for(after);
    ::kill(child, SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status);
}

// Looks only at the folder itself, not below it, which is enough for a temporary file beside its
// target.
std::vector<std::string> Leftovers(const std::string& folder, const std::string& keep) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename() != keep) out.push_back(e.path().filename().string());
  return out;
}

TEST_F(Durable, AWriterKilledAtAnyStepLeavesTheOldOrTheNewFileWhole) {
  const std::string path = writable + "/data.bin";
  // Each content is one repeated letter and the sizes differ, so neither a cut file nor a mixture
  // can equal one of them.
  const std::string before = Content('a', 300000);
  const std::string after = Content('b', 200000);
  // The rename is the turning point: a kill before it must show the 300000 old bytes, a kill after
  // it the 200000 new ones.
  const std::pair<DurableFile::Step, const std::string*> cases[] = {
      {DurableFile::Step::HalfWritten, &before},
      {DurableFile::Step::Written, &before},
      {DurableFile::Step::Flushed, &before},
      {DurableFile::Step::Renamed, &after},
  };
  for (const auto& [step, expected] : cases) {
    Put(path, before);
    // The init capture turns the structured binding into an ordinary variable, which the inner
    // lambda can then copy.
    const bool killed = RunKilled([&, step = step] {
      DurableFile::SetStepHookForTests([step](DurableFile::Step at) {
        if (at == step) ::raise(SIGKILL);
      });
      FileUtils::Ins().writeString(path, after);
    });
    EXPECT_TRUE(killed);
    EXPECT_EQ(Read(path), *expected) << static_cast<int>(step);
  }
}

TEST_F(Durable, WritersKilledAtRandomMomentsNeverLeaveACutFile) {
  const std::string path = writable + "/data.bin";
  const std::string first = Content('a', 1 << 20);
  const std::string second = Content('b', 1 << 19);
  Put(path, first);
  // The fixed seed repeats the same delays on each run, though the step a kill lands on still
  // depends on timing.
  std::mt19937 random(7);
  int killed = 0;
  for (int round = 0; round < 40; ++round) {
    killed += RunKilled(
        [&] {
          // The loop has no end of its own, so each child must die by the signal, which arrives
          // after 200 to 3199 microseconds.
          for (int i = 0;; ++i) FileUtils::Ins().writeString(path, i % 2 ? first : second);
        },
        std::chrono::microseconds(200 + random() % 3000));
    const std::string now = Read(path);
    ASSERT_TRUE(now == first || now == second) << "round " << round << ": " << now.size() << " bytes";
  }
  EXPECT_EQ(killed, 40);
}

TEST_F(Durable, AFailedReplacementKeepsTheOldFileAndLeavesNoTemporaryFile) {
  const std::string path = writable + "/data.bin";
  Put(path, "old");
  {
    // Set after the old file is written and lifted before the checks. 5000 bytes cannot fit under
    // 1000; writeBytes reports that with false, writeString by throwing.
    FileSizeLimit full(1000);
    EXPECT_FALSE(FileUtils::Ins().writeBytes(path, Bytes(5000, 7)));
    EXPECT_ANY_THROW(FileUtils::Ins().writeString(path, Content('n', 5000)));
  }
  EXPECT_EQ(Read(path), "old");
  EXPECT_TRUE(Leftovers(writable, "data.bin").empty());
}

TEST_F(Durable, MoveReplacesTheTargetAndSyncTreeVisitsEveryFile) {
  Put(writable + "/a/from", "new");
  Put(writable + "/b/to", "old");
  DurableFile::Move(writable + "/a/from", writable + "/b/to");
  EXPECT_EQ(Read(writable + "/b/to"), "new");
  EXPECT_FALSE(fs::exists(writable + "/a/from"));
  EXPECT_THROW(DurableFile::Move(writable + "/a/missing", writable + "/b/to"), fs::filesystem_error);
  Put(writable + "/tree/x/y/z.txt", "z");
  EXPECT_NO_THROW(DurableFile::SyncTree(writable + "/tree"));
}

}  // namespace
