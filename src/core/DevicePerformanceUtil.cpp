/*
 * Grades the device by graphics vendor, processor count and memory, and applies a tier to the
 * engine. OnAwake grades once, stores the tier and scales the screen, while SetQuality and SetFps
 * are separate steps for callers. The screen size is read once and kept, so a later SetResolution
 * scales from the first size and not from one already reduced.
 */
#include "core/DevicePerformanceUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/app/QualitySettings.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "foundation/Debuger.h"

Engine::Event<DevicePerformanceLevel> DevicePerformanceUtil::onSettingChanged;

namespace {
constexpr int kIntelVendorId = 0x8086;

bool IsKnownLevel(DevicePerformanceLevel level) {
  return level == DevicePerformanceLevel::Low || level == DevicePerformanceLevel::Mid ||
         level == DevicePerformanceLevel::High;
}
}  // namespace

void DevicePerformanceUtil::ReadScreen() {
  if (screenRead) return;
  auto resolution = Engine::Screen::currentResolution();
  Width = resolution.width;
  Height = resolution.height;
  screenRead = true;
}

void DevicePerformanceUtil::OnAwake() {
  if (isInit) return;
  isInit = true;
  curLevel = GetDevicePerformanceLevel();
  SetResolution(curLevel);
}

// The tests run in order and the first match decides, so an Intel device or one with four cores or
// fewer is Low whatever its memory. After that, graphics 2048 with system 3000 gives Mid, and
// graphics 1536 with system 8000 also gives Mid, since High needs 2048 and 4000.
DevicePerformanceLevel DevicePerformanceUtil::GetDevicePerformanceLevel() {
  using Engine::SystemInfo;
  if (SystemInfo::graphicsDeviceVendorID() == kIntelVendorId) return DevicePerformanceLevel::Low;
  Debuger::Log("CPU核心数:" + std::to_string(SystemInfo::processorCount()));
  if (SystemInfo::processorCount() <= 4) return DevicePerformanceLevel::Low;
  const int g = SystemInfo::graphicsMemorySize();
  const int s = SystemInfo::systemMemorySize();
  Debuger::Log("graphicsMemorySize:" + std::to_string(g));
  Debuger::Log("systemMemorySize:" + std::to_string(s));
  if (g >= 2048) {
    if (s >= 4000) return DevicePerformanceLevel::High;
    return s >= 2000 ? DevicePerformanceLevel::Mid : DevicePerformanceLevel::Low;
  }
  return g >= 1024 && s >= 2000 ? DevicePerformanceLevel::Mid : DevicePerformanceLevel::Low;
}

void DevicePerformanceUtil::SetResolution(DevicePerformanceLevel level) {
  ReadScreen();
  auto platform = Engine::Application::platform();
  if (platform != Engine::RuntimePlatform::Android && platform != Engine::RuntimePlatform::IPhonePlayer) return;
  if (Width <= 0 || Height <= 0) return;  // no screen to scale
  const float target = level == DevicePerformanceLevel::Low ? 640.0f : level == DevicePerformanceLevel::Mid ? 720.0f : 1080.0f;
  // The inner min keeps a narrow screen from being enlarged, and one scale for both sides keeps
  // the aspect ratio. 1440x3120 at Mid gives 720/1440 = 0.5 and so 720x1560; a width of 600 at Low
  // gives 1 and stays.
  const float scale = std::min(std::min(target, static_cast<float>(Width)) / static_cast<float>(Width), 1.0f);
  const int width = static_cast<int>(std::floor(scale * static_cast<float>(Width)));
  const int height = static_cast<int>(std::floor(scale * static_cast<float>(Height)));
  Engine::Screen::SetResolution(width, height, true);
  Debuger::Log("Resolution w: " + std::to_string(width) + " h: " + std::to_string(height) +
               " src w: " + std::to_string(Width) + " src h: " + std::to_string(Height));
}

// A static inside the function is built on first use, so a follower may register from another
// file's static initialiser.
std::vector<std::function<void(DevicePerformanceLevel)>>& DevicePerformanceUtil::QualityFollowers() {
  static std::vector<std::function<void(DevicePerformanceLevel)>> followers;
  return followers;
}

void DevicePerformanceUtil::AddQualityFollower(std::function<void(DevicePerformanceLevel)> follower) {
  QualityFollowers().push_back(std::move(follower));
}

// An unknown level skips the engine quality and the followers, yet is still stored and announced.
// Followers run before curLevel changes and read the old tier there; event listeners read the new
// one.
void DevicePerformanceUtil::SetQuality(DevicePerformanceLevel level) {
  if (IsKnownLevel(level)) {
    Engine::QualitySettings::SetQualityLevel(static_cast<int>(level));
    for (const auto& follow : QualityFollowers()) follow(level);
  }
  curLevel = level;
  onSettingChanged.Invoke(level);
}

void DevicePerformanceUtil::SetFps(DevicePerformanceLevel level) {
  switch (level) {
    case DevicePerformanceLevel::Low: Engine::Application::SetTargetFrameRate(30); break;
    case DevicePerformanceLevel::Mid: Engine::Application::SetTargetFrameRate(45); break;
    case DevicePerformanceLevel::High: Engine::Application::SetTargetFrameRate(60); break;
    // An unknown level leaves the frame rate as it is.
    default: break;
  }
}

std::string DevicePerformanceUtil::GetDeviceName() { return Engine::SystemInfo::deviceModel(); }

// Quality followers stay registered.
void DevicePerformanceUtil::ResetForTests() {
  curLevel = DevicePerformanceLevel::Low;
  onSettingChanged.Clear();
  screenRead = false;
  isInit = false;
  Width = Height = 0;
}
