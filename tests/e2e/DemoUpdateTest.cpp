// The demo's hot update as `./dev demo --update` plays it (tools/demo-update): the update
// screen finds update 1.0.1 on the local server, installs it, and the newer module runs; the
// boot after the reload finds the content current.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/OutputText.h"

namespace {

const std::string kScript = VORN_SOURCE_DIR "/tools/demo-update";

using OutputText::Lines;
using OutputText::ReadText;

// The lines that begin with each of `wanted` in turn; a line that is missing ends the list.
std::vector<std::string> InOrder(const std::vector<std::string>& all, const std::vector<std::string>& wanted) {
  std::vector<std::string> found;
  for (const auto& line : all)
    if (found.size() < wanted.size() && line.rfind(wanted[found.size()], 0) == 0) found.push_back(wanted[found.size()]);
  return found;
}

int Count(const std::vector<std::string>& lines, const std::string& prefix) {
  int n = 0;
  for (const auto& line : lines) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

const std::vector<std::string> kRoad = {
    // First boot: the screen is built, the version file says 1.0.1, the package is fetched.
    "I UpdateForHot", "W DownLoadVersion", "W CheckVersion", "W CheckProject", "I Wifi conecting",
    "I UpdateSuccess",
    // The game starts on the updated content.
    "I demo: clock module of update 1.0.1", "I demo: init, boot 1, verify false, version 1.0.1", "I LoadLogic",
    "I demo: asking for a reload",
    // Second boot: the check finds the installed update current and the newer module runs again.
    "I UpdateForHot", "W DownLoadVersion", "W CheckVersion", "I demo: clock module of update 1.0.1",
    "I demo: init, boot 2", "I LoadLogic", "I demo: second boot done, quitting",
};

TEST(DemoUpdate, TheUpdateIsInstalledAndTheNewerModuleRuns) {
  const auto work = std::filesystem::temp_directory_path() / ("vorn-e2e-update-" + std::to_string(::getpid()));
  const std::string out = work.string() + ".txt";
  // Frames run as fast as they can while the download takes its real time: the bound is only
  // a guard, the demo quits by itself.
  const std::string command = "bash " + kScript + " " + VORN_BINARY_DIR + " " + work.string() +
                              " --frames 500000 > " + out + " 2>&1";
  const int status = std::system(command.c_str());
  const std::string output = ReadText(out);
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;

  const auto lines = Lines(output);
  EXPECT_EQ(InOrder(lines, kRoad), kRoad) << output;
  EXPECT_EQ(Count(lines, "W CheckProject"), 1) << "the second boot plans nothing";
  EXPECT_EQ(Count(lines, "X "), 0) << output;

  const auto served = Lines(ReadText((work / "server.log").string()));
  EXPECT_EQ(Count(served, "GET /Demo/android/release/version.bin 200"), 2);
  EXPECT_EQ(Count(served, "GET /Demo/android/release/1.0.1/update_1.0.1.zip 200"), 1);
  // Only the changed module was published and installed.
  EXPECT_TRUE(std::filesystem::exists(work / "data/update/1.0.1/release/demo/clock.dat"));
  EXPECT_FALSE(std::filesystem::exists(work / "data/update/1.0.1/release/main.dat"));


  // The same content without the screen's interface package cannot run its update check:
  // the host says so and exits 1 instead of starting the game past it.
  const auto broken = work / "broken";
  std::filesystem::copy(work / "content", broken, std::filesystem::copy_options::recursive);
  std::filesystem::remove(broken / "ui/UpdateForHot_wux.json");
  const int brokenStatus = std::system((std::string(VORN_BINARY_DIR) + "/bin/vorn-host --content " + broken.string() +
                                        " --data " + (work / "broken-data").string() + " --frames 300 > " + out +
                                        " 2>&1")
                                           .c_str());
  const std::string brokenOutput = ReadText(out);
  EXPECT_EQ(WIFEXITED(brokenStatus) ? WEXITSTATUS(brokenStatus) : -1, 1) << brokenOutput;
  EXPECT_NE(brokenOutput.find("X the update screen could not be built"), std::string::npos) << brokenOutput;
  EXPECT_EQ(brokenOutput.find("I LoadLogic"), std::string::npos) << brokenOutput;

  std::filesystem::remove_all(work);
  std::filesystem::remove(out);
}

}  // namespace
