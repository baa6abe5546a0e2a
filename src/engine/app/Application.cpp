#include "engine/app/Application.h"

#include "engine/app/GuardedSettings.h"
#include "engine/app/Handheld.h"
#include "engine/loop/Engine.h"

#include <filesystem>

namespace Engine {
namespace {

std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

struct AppState {
  AppState() {
    std::error_code ec;
    const auto cwd = std::filesystem::current_path(ec);
    dataPath = WithoutTrailingSeparator(ec ? std::string(".") : cwd.generic_string());
    persistentDataPath = dataPath + "/persistent";
    streamingAssetsPath = dataPath + "/StreamingAssets";
    applicationPackagePath = dataPath;
  }
  std::string dataPath;
  std::string persistentDataPath;
  std::string streamingAssetsPath;
  std::string applicationPackagePath;
  RuntimePlatform platform = RuntimePlatform::Android;
  bool isPlaying = true;
  SystemLanguage language = SystemLanguage::English;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  int targetFrameRate = -1;
  bool quitRequested = false;
  int exitCode = 0;
  std::vector<std::string> openedURLs;
};

detail::GuardedSettings<AppState>& Settings() {
  static detail::GuardedSettings<AppState> settings;
  return settings;
}

template <class T>
T Read(T AppState::*field) {
  return Settings().Get(field);
}

template <class T, class V>
void Write(T AppState::*field, V&& value) {
  Settings().Set(field, std::forward<V>(value));
}

}  // namespace

std::string Application::dataPath() { return Read(&AppState::dataPath); }
std::string Application::persistentDataPath() { return Read(&AppState::persistentDataPath); }
std::string Application::streamingAssetsPath() { return Read(&AppState::streamingAssetsPath); }
std::string Application::applicationPackagePath() {
  return Read(&AppState::applicationPackagePath);
}

void Application::SetDataPath(std::string path) {
  Write(&AppState::dataPath, WithoutTrailingSeparator(std::move(path)));
}
void Application::SetPersistentDataPath(std::string path) {
  Write(&AppState::persistentDataPath, WithoutTrailingSeparator(std::move(path)));
}
void Application::SetStreamingAssetsPath(std::string path) {
  Write(&AppState::streamingAssetsPath, WithoutTrailingSeparator(std::move(path)));
}
void Application::SetApplicationPackagePath(std::string path) {
  Write(&AppState::applicationPackagePath, WithoutTrailingSeparator(std::move(path)));
}

RuntimePlatform Application::platform() { return Read(&AppState::platform); }
void Application::SetPlatform(RuntimePlatform platform) { Write(&AppState::platform, platform); }

bool Application::isPlaying() { return Read(&AppState::isPlaying); }
void Application::SetIsPlaying(bool playing) { Write(&AppState::isPlaying, playing); }

SystemLanguage Application::systemLanguage() { return Read(&AppState::language); }
void Application::SetSystemLanguage(SystemLanguage language) {
  Write(&AppState::language, language);
}

NetworkReachability Application::internetReachability() {
  return Read(&AppState::reachability);
}
void Application::SetInternetReachability(NetworkReachability reachability) {
  Write(&AppState::reachability, reachability);
}

int Application::targetFrameRate() { return Read(&AppState::targetFrameRate); }
void Application::SetTargetFrameRate(int fps) { Write(&AppState::targetFrameRate, fps); }

void Application::Quit(int exitCode) {
  Settings().With([&](AppState& s) {
    s.quitRequested = true;
    s.exitCode = exitCode;
  });
  Engine::Quit();
}
bool Application::quitRequested() { return Read(&AppState::quitRequested); }
int Application::exitCode() { return Read(&AppState::exitCode); }

void Application::OpenURL(std::string url) {
  Settings().With([&](AppState& s) { s.openedURLs.push_back(std::move(url)); });
}
std::vector<std::string> Application::openedURLs() { return Read(&AppState::openedURLs); }

void Application::Reset() { Settings().Reset(); }

void Application::ForgetRequests() {
  Settings().With([](AppState& s) {
    s.quitRequested = false;
    s.exitCode = 0;
    s.openedURLs.clear();
  });
}

namespace {
const bool kResetWithEngine = [] {
  AddResetHandler([] {
    Application::ForgetRequests();
    Handheld::Reset();
  });
  return true;
}();
}  // namespace

}  // namespace Engine
