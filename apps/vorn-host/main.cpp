// vorn-host: boots the "Main" scene headless on a packaged content folder and runs frames.
//
//   vorn-host [--content DIR] [--data DIR] [--frames N | --seconds S] [--dt SEC] [--realtime]
//             [--sdk-script FILE] [--device FILE]
//
// Every engine log line goes to standard output as "LEVEL message". Exit code 0, or 1 when
// the start-up road failed or ended the run before it reached the scripts (an update that
// failed), a script raised an uncaught error during its init, or a file given by an option
// cannot be used; 2 for bad options. --help prints the options and the form of a
// device profile.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "core/BootScene.h"
#include "core/GameManager.h"
#include "engine/app/Application.h"
#include "engine/app/DeviceProfile.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/ThreadPool.h"
#include "platform/SdkScript.h"

namespace {

struct Options {
  std::string content = VORN_BINARY_DIR "/demo";
  std::string data = VORN_BINARY_DIR "/demo-data";
  std::optional<long> frames;
  std::optional<double> seconds;
  double dt = 1.0 / 60;
  bool realtime = false;
  // Timed replies of the SDK stand-in (see platform/SdkScript.h).
  std::string sdkScript;
  // The device to stand in for (engine/app/DeviceProfile.h).
  std::string device;
};

constexpr const char* kUsage =
    "usage: vorn-host [--content DIR] [--data DIR] [--frames N | --seconds S] [--dt SEC] [--realtime]\n"
    "                 [--sdk-script FILE] [--device FILE]\n";

constexpr const char* kHelp =
    "  --content DIR      the packed content folder (vorn-pack content); default: the demo\n"
    "  --data DIR         the writable folder (saved settings, update folders, logs)\n"
    "  --frames N         stop after N frames;  --seconds S  after S seconds of game time\n"
    "  --dt SEC           the frame time (default 1/60 s); --realtime  run on the wall clock\n"
    "  --sdk-script FILE  timed replies of the SDK stand-in (demo/sdk-script.json)\n"
    "  --device FILE      the device the engine reports: a JSON profile, every key optional\n"
    "                     (examples in demo/devices/):\n"
    "      {\"deviceModel\": \"Low phone\", \"platform\": \"Android\",\n"
    "       \"screen\": {\"width\": 720, \"height\": 1600, \"dpi\": 320},\n"
    "       \"processorCount\": 4, \"systemMemorySize\": 3072,\n"
    "       \"graphicsMemorySize\": 1024, \"graphicsDeviceVendorID\": 20803}\n"
    "                     memory sizes in MB; the device tier reads the processors, both memories\n"
    "                     and the graphics vendor (32902 = Intel is always the low tier); the\n"
    "                     render resolution follows the screen on Android and IPhonePlayer\n"
    "exit codes: 0 done, 1 the start failed or the game never started (see the log), 2 bad options\n";

[[noreturn]] void Usage(const std::string& problem) {
  std::cerr << "vorn-host: " << problem << "\n" << kUsage;
  std::exit(2);
}

double Number(const std::string& option, const char* text) {
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || *end != '\0' || !(value > 0)) Usage(option + " needs a positive number, not \"" + text + "\"");
  return value;
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) Usage(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--content") o.content = value();
    else if (arg == "--data") o.data = value();
    else if (arg == "--frames") o.frames = static_cast<long>(Number(arg, value()));
    else if (arg == "--seconds") o.seconds = Number(arg, value());
    else if (arg == "--dt") o.dt = Number(arg, value());
    else if (arg == "--realtime") o.realtime = true;
    else if (arg == "--sdk-script") o.sdkScript = value();
    else if (arg == "--device") o.device = value();
    else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage << kHelp;
      std::exit(0);
    }
    else Usage("unknown option " + arg);
  }
  if (o.frames && o.seconds) Usage("--frames and --seconds exclude each other");
  return o;
}

// Hands a file named by an option to its reader; a file that cannot be used is logged.
template <class Reader>
bool UseFile(const std::string& path, Reader read) {
  if (path.empty()) return true;
  try {
    read(path);
  } catch (const std::exception& e) {
    Engine::Log::Error(e.what());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  Engine::AddStdoutSink();

  std::error_code ec;
  std::filesystem::create_directories(options.data, ec);
  const auto content = std::filesystem::absolute(options.content).generic_string();
  const auto data = std::filesystem::absolute(options.data).generic_string();
  Engine::Application::SetStreamingAssetsPath(content);
  Engine::Application::SetPersistentDataPath(data);
  // The host's own files (the log file among them) go to the writable folder too.
  Engine::Application::SetDataPath(data);
  Engine::Application::SetIsPlaying(true);

  auto clock = std::make_shared<Engine::ManualClock>();
  if (!options.realtime) Engine::Time::SetClock(clock);

  if (!UseFile(options.device, &Engine::DeviceProfile::ApplyFile)) return 1;
  if (!options.device.empty()) Engine::Log::Info("device: " + Engine::DeviceProfile::Describe());
  if (!UseFile(options.sdkScript, &Platform::SdkScript::Load)) return 1;

  BootScene::Install();
  try {
    Engine::SceneManager::LoadScene(BootScene::kName);
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("cannot load the boot scene: ") + e.what());
    return 1;
  }

  const auto frameTime = std::chrono::duration<double>(options.dt);
  auto next = std::chrono::steady_clock::now();
  double elapsed = 0;
  for (long frame = 0;; ++frame) {
    if (options.frames && frame >= *options.frames) break;
    if (options.seconds && elapsed >= *options.seconds) break;
    if (Engine::Application::quitRequested() && !Engine::quitRequested()) Engine::Quit();
    if (Engine::quitRequested() || !GameManager::BootFailure().empty()) break;
    if (options.realtime) {
      std::this_thread::sleep_until(next);
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameTime);
    } else {
      clock->Advance(options.dt);
    }
    Engine::step(static_cast<float>(options.dt));
    // With a fixed frame time a run must not depend on how fast the worker threads are: work
    // handed to them during a frame finishes before the next frame starts.
    if (!options.realtime) Engine::ThreadPool::Shutdown();
    elapsed += options.dt;
  }
  bool failed = !GameManager::BootFailure().empty();
  // A run that ends with the road still waiting (an update that failed or is still going, a
  // question nobody answers headless) did not start the game: that is no success either.
  if (!failed && !GameManager::Started()) {
    Engine::Log::Error("the run ended before the game started: the start-up road did not reach the scripts");
    failed = true;
  }
  Engine::Reset();
  return failed ? 1 : 0;
}
