// Boots the bundled demo content headless, as `./dev demo` does, and reads the road in the log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/BootScene.h"
#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "core/VornSettings.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/ThreadPool.h"
#include "foundation/Encrypt.h"
#include "foundation/FileUtils.h"

namespace {

// VORN_BINARY_DIR is joined to the path by literal concatenation, so the build has to define it as
// a quoted string. Tests that need altered content work on a copy made by DemoWith and leave this
// folder as it is.
const std::string kDemo = VORN_BINARY_DIR "/demo";
const std::string kHost = VORN_BINARY_DIR "/bin/vorn-host";

// The process id keeps two test runs at the same time out of each other's folders. Within one
// process the same name gives the same path, emptied again on each call, so a name must not be
// reused while an earlier folder under it is still needed.
std::string TempFolder(const std::string& name) {
  auto path = std::filesystem::temp_directory_path() / ("vorn-e2e-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path.generic_string();
}

// The lines of `all`, in order, that contain one of `wanted`, each matched once in turn.
std::vector<std::string> InOrder(const std::vector<std::string>& all, const std::vector<std::string>& wanted) {
  std::vector<std::string> found;
  std::size_t next = 0;
  for (const auto& line : all) {
    // A line is compared only with the text due next, so unrelated lines are skipped and one line
    // can satisfy at most one entry. With wanted {a, b} and lines b, a the result is {a}: the b
    // came too early. The wanted text is stored rather than the log line, so a caller can compare
    // the result with its own list, and a short result ends just before the first entry that was
    // not found.
    if (next < wanted.size() && line.find(wanted[next]) != std::string::npos) {
      found.push_back(wanted[next]);
      ++next;
    }
  }
  return found;
}

// Substrings of log messages in the order they must appear. The pooling, start callback and
// LoadLogic entries stand twice, and the second set counts only after "init, boot 2", which shows
// that the reload ran the start-up again.
const std::vector<std::string> kRoad = {
    "demo: init, boot 1", "demo: music starting, coin sound starting",
    "demo: csv cannon is Slow, splash damage, frost is Slows monsters",
    "demo: pooled Crate (Clone)001, Barrel (Clone)001, Lamp (Clone)001 and gave them back, crate reused true",
    "demo: DemoUnit attacks with DemoAttack for 0.82 s",
    "demo: start callback", "LoadLogic", "demo: cyclic timer round 1",
    "demo: the attack event reached DemoUnit", "demo: DemoUnit fired DemoShot at DemoTarget, hit effect shown",
    "demo: DemoUnit beams DemoBeam at DemoTarget, line drawn",
    "demo: beacon pulse done, wave done", "demo: after half a second the music is playing, the coin sound stopped",
    "demo: one-shot timer 1 fired", "demo: the hit effect on DemoTarget ended", "demo: waited one second",
    "demo: asking for a reload",
    "demo: init, boot 2",
    "demo: pooled Crate (Clone)001, Barrel (Clone)001, Lamp (Clone)001 and gave them back, crate reused true",
    "demo: start callback", "LoadLogic", "demo: second boot done, quitting",
};

TEST(DemoBoot, TheDemoBootsReloadsOnceAndQuits) {
  // A failed ASSERT leaves the test here, before any process-wide state is changed, so the
  // clean-up at the end is not needed on that path.
  ASSERT_TRUE(std::filesystem::exists(kDemo + "/game.config")) << "the demo content is built with the host";
  const std::string data = TempFolder("inprocess");
  Engine::Application::SetStreamingAssetsPath(kDemo);
  Engine::Application::SetPersistentDataPath(data);
  Engine::Application::SetDataPath(data);  // the log file goes there, as the host app puts it
  FileUtils::Ins().destroyInstance();
  VornSettings::Ins(nullptr);
  // Time moves only when the loop advances this clock, so the delays the script waits for do not
  // depend on how fast the machine runs the frames.
  auto clock = std::make_shared<Engine::ManualClock>();
  Engine::Time::SetClock(clock);
  // Capturing starts before the boot scene is installed, so the first lines of the boot are
  // included.
  Engine::LogCapture log;

  BootScene::Install();
  Engine::SceneManager::LoadScene(BootScene::kName);
  const float dt = 1.0f / 60;
  // The cap of 1200 frames at 1/60 s is 20 seconds of game time. It ends the loop when the script
  // never asks to quit, and the quitRequested check below then reports that.
  for (int frame = 0; frame < 1200 && !Engine::Application::quitRequested(); ++frame) {
    // The clock moves by the same dt that the step receives, and before it, so code reading the
    // time during the frame sees the frame's own end time.
    clock->Advance(dt);
    Engine::step(dt);
    Engine::ThreadPool::Shutdown();  // the script host's creation step ends between frames
  }
  EXPECT_TRUE(Engine::Application::quitRequested());
  EXPECT_TRUE(GameManager::BootFailure().empty()) << GameManager::BootFailure();
  EXPECT_EQ(InOrder(log.Messages(), kRoad), kRoad);
  // The unit's shot hits; its beam is refreshed on the same line and expires before the reload.
  const std::vector<std::string> shotAndBeam = {
      "demo: DemoUnit beams DemoBeam at DemoTarget, line drawn", "demo: DemoShot hit DemoTarget",
      "demo: DemoBeam refreshed, same line true", "demo: DemoBeam expired", "demo: asking for a reload"};
  // Checked apart from kRoad because the order between the two lists is not fixed; each list fixes
  // only the order of its own entries.
  EXPECT_EQ(InOrder(log.Messages(), shotAndBeam), shotAndBeam);
  // The station pass of the first boot: a tap selects a task, a piece docks, the turntable turns.
  const std::vector<std::string> station = {
      "demo: station shows task 1, 2 task markers", "demo: station task 1 selected, colour 3",
      "demo: station docking task 2", "开始合并动画", "demo: station task 2 docked, turntable turning (yes)",
      "demo: init, boot 2"};
  EXPECT_EQ(InOrder(log.Messages(), station), station);
  // The battle of the second boot: two towers fire on a wave that dies; a scripted drag moves
  // a tower to another cell of the hex map.
  const std::vector<std::string> battle = {
      "demo: init, boot 2", "demo: battle map of 6 cells, towers on cells 0 and 1",
      "demo: tower 0 aims at monster 0", "demo: tower 1 aims at monster 1", "demo: the drag picks the tower on cell 1",
      "demo: tower 0 fires at monster 0", "demo: tower 0 aims at monster 2", "demo: tower 1 fires at monster 1",
      "demo: tower 0 fires at monster 2", "demo: monster 0 died and lies on the map",
      "demo: monster 1 died and lies on the map", "demo: monster 2 died and lies on the map", "demo: the wave is over",
      "demo: the drag moved tower 1 from cell 1 to cell 4", "demo: second boot done, quitting"};
  EXPECT_EQ(InOrder(log.Messages(), battle), battle);
  // Contains asks only that the line is there, so the three corpses may go back in any order.
  for (int k = 0; k < 3; ++k)
    EXPECT_TRUE(log.Contains("demo: the corpse of monster " + std::to_string(k) + " went back to its pool")) << k;
  // The reward's presentation on the first boot: an interface effect, a coin flight, a draw.
  for (const char* line : {"demo: badge streak drawn with Wuixkit/Flash, then back to Wuixkit/Image",
                           "demo: coins 0, 1, 2 burst and 0, 1, 2 reached the purse",
                           "demo: card draw showed 2 of Blue (Clone), Red (Clone), Green (Clone), the third slot hidden, ended"})
    EXPECT_TRUE(log.Contains(line)) << line;
  for (const auto& entry : log.Entries()) {
    EXPECT_NE(entry.type, Engine::LogType::Exception) << entry.message;
  }

  // The engine, timers, file utilities and application paths are shared by the whole process, so
  // they are reset here to keep this boot out of later tests. The data folder is deleted last,
  // once they have let go of it.
  Engine::Reset();
  TimerManager::Ins().Clear();
  FileUtils::Ins().destroyInstance();
  Engine::Application::Reset();
  std::filesystem::remove_all(data);
}

struct HostRun {
  int exitCode;
  std::string output;
};

HostRun RunHost(const std::string& arguments) {
  const std::string out = TempFolder("output") + "/out.txt";
  // The call blocks until the host ends, so the file is complete when it is read. 2>&1 has to
  // follow the redirection to the file; the other way round, error output would go to the test's
  // own output.
  const int status = std::system((kHost + " " + arguments + " > " + out + " 2>&1").c_str());
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  // system returns a wait status, not the exit code, so it has to be unpacked. A shell that did
  // not exit normally gives -1, which equals none of the codes the tests expect.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

TEST(DemoBoot, TheHostAppPrintsLevelledLinesAndExitsZero) {
  const std::string data = TempFolder("app");
  const HostRun run = RunHost("--content " + kDemo + " --data " + data + " --frames 1200");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("I LoadLogic\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("I demo: second boot done, quitting\n"), std::string::npos) << run.output;
  // The log files (one a boot, or one for both when they start within the same second) lie
  // under the data folder and hold the script's lines.
  std::stringstream text;
  int files = 0;
  // directory_iterator throws on a missing folder. With this check files stays 0 instead, and the
  // expectation below fails with the host's output in its message.
  if (std::filesystem::exists(data + "/Log"))
    for (const auto& entry : std::filesystem::directory_iterator(data + "/Log")) {
      EXPECT_TRUE(entry.path().filename().string().ends_with("_Log.txt")) << entry.path();
      std::ifstream file(entry.path());
      text << file.rdbuf();
      ++files;
    }
  EXPECT_GE(files, 1) << run.output;
  EXPECT_NE(text.str().find("demo: second boot done, quitting"), std::string::npos) << text.str();
  std::filesystem::remove_all(data);
}

TEST(DemoBoot, TheHostAppExitsOneWhenTheSettingsAreMissing) {
  const std::string content = TempFolder("empty-content");
  const HostRun run = RunHost("--content " + content + " --data " + TempFolder("empty-data") + " --frames 20");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("game.config"), std::string::npos) << run.output;
}

// A copy of the demo content with one file replaced (encrypted as the packer would, or not).
std::string DemoWith(const std::string& name, const std::string& file, const std::string& text, bool encrypt) {
  const std::string content = TempFolder(name);
  // TempFolder has already created the target, so the contents of the demo folder are copied
  // straight into it.
  std::filesystem::copy(kDemo, content, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  std::ofstream out(content + "/" + file, std::ios::binary | std::ios::trunc);
  // Passing false for a file the host expects encrypted is itself a test case: the plain text then
  // fails at decryption.
  out << (encrypt ? ToText(*Encrypt().AESEncrypt(ToBytes(text))) : text);
  return content;
}

TEST(DemoBoot, TheHostAppExitsOneWhenInitThrows) {
  const std::string content = DemoWith("broken-content", "release/main.dat",
                                       "exports.init = function () {\n  throw new Error('init broke on purpose');\n};", true);
  const HostRun run = RunHost("--content " + content + " --data " + TempFolder("broken-data") + " --frames 60");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("X LoadLogic failed: Error: init broke on purpose"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("main.dat:2"), std::string::npos) << run.output;
}

// A settings record that cannot be read ends the run with a clear line and exit code 1.
TEST(DemoBoot, TheHostAppExitsOneWhenTheStartUpRoadFails) {
  struct Case {
    const char* name;
    std::string content;
    std::string data;
    const char* line;
  };
  // The first record is valid JSON left unencrypted, so decryption fails; the second is encrypted
  // properly but cut off after the colon, so it decrypts and then fails to parse. All the folders
  // are created while this array is built, before the first run, so each needs a name of its own.
  const Case cases[] = {
      {"undecryptable settings", DemoWith("plain-config", "game.config", "{\"Channel\": \"Dev\"}", false),
       TempFolder("plain-config-data"), "X the start-up road failed: game.config could not be decrypted"},
      {"unparsable settings", DemoWith("broken-config", "game.config", "{ \"Channel\": ", true),
       TempFolder("broken-config-data"), "X the start-up road failed: game.config could not be read: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HostRun run = RunHost("--content " + c.content + " --data " + c.data + " --frames 120");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
    // The failure must not also be reported as a failed routine, and the script must not have been
    // started.
    EXPECT_EQ(run.output.find("routine failed"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("I LoadLogic"), std::string::npos) << run.output;
  }
}

TEST(DemoBoot, BadOptionsAreRefused) {
  // Code 2 marks a refused command line, apart from 1 for a run that failed. The frame count and
  // the duration are refused when given together.
  EXPECT_EQ(RunHost("--frames 10 --seconds 2").exitCode, 2);
  EXPECT_EQ(RunHost("--dt zero").exitCode, 2);
  EXPECT_EQ(RunHost("--unknown").exitCode, 2);
  const HostRun help = RunHost("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--device FILE"), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("\"graphicsDeviceVendorID\""), std::string::npos) << help.output;
}

// The device tier and the render resolution of a chosen phone, from its profile.
TEST(DemoBoot, TheHostStandsInForTheDeviceOfAProfile) {
  // The expected resolutions keep the screen's proportions: 1600 * 640 / 720 is 1422.2, logged as
  // 1422, and 3120 * 1080 / 1440 is exactly 2340.
  struct Case {
    const char* profile;
    const char* device;
    const char* resolution;
  } cases[] = {
      {"low-phone.json", "I device: Low phone (4 cores, 3 GB) (Android): screen 720 x 1600, 4 processors",
       "I Resolution w: 640 h: 1422 src w: 720 src h: 1600"},
      {"high-phone.json", "I device: High phone (8 cores, 12 GB) (Android): screen 1440 x 3120, 8 processors",
       "I Resolution w: 1080 h: 2340 src w: 1440 src h: 3120"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile);
    const HostRun run = RunHost("--content " + kDemo + " --data " + TempFolder("device") + " --frames 30 --device " +
                                VORN_SOURCE_DIR + "/demo/devices/" + c.profile);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(c.device), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.resolution), std::string::npos) << run.output;
  }
  const std::string broken = TempFolder("device-broken") + "/phone.json";
  // The temporary stream is destroyed at the end of this statement, which writes and closes the
  // file before the host opens it. The JSON is well formed; only the type of the value is wrong.
  std::ofstream(broken) << R"({"processorCount": "many"})";
  const HostRun refused = RunHost("--content " + kDemo + " --data " + TempFolder("device-data") + " --frames 30 --device " + broken);
  // The option itself is accepted and the profile's content is not, hence 1 and not 2.
  EXPECT_EQ(refused.exitCode, 1) << refused.output;
  EXPECT_NE(refused.output.find("E " + broken + ": processorCount: expected a positive whole number"), std::string::npos)
      << refused.output;
}

}  // namespace
