/*
 * Checks how a device's hardware figures become a performance tier, and how a tier is applied to
 * the screen resolution, engine quality, particle level and frame rate. The tests put figures into
 * the engine's static settings, call DevicePerformanceUtil and read the statics back. That state
 * is shared by the whole process, so the fixture resets it before each test. The last two tests
 * reach the utility from scripts and step a component that scales the render buffers on a key
 * press.
 */
#include <gtest/gtest.h>

#include "core/DevicePerformanceUtil.h"
#include "core/DynamicResolutionTest.h"
#include "engine/app/Application.h"
#include "engine/app/DeviceProfile.h"
#include "engine/app/QualitySettings.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/input/Input.h"
#include "engine/js/MemoryLoader.h"
#include "engine/js/ScriptEnvironment.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/render/FrameTimingManager.h"
#include "engine/render/ScalableBufferManager.h"
#include "engine/scene/GameObject.h"
#include "skill/ParticleLevel.h"

namespace {

using Level = DevicePerformanceLevel;
using Engine::SystemInfo;

class DevicePerformanceUtilTest : public ::testing::Test {
 protected:
  // One test also calls this between the cases of its table, so it has to work repeatedly within a
  // single test.
  void SetUp() override {
    Engine::Reset();
    Engine::Application::Reset();
    Engine::Screen::Reset();
    SystemInfo::Reset();
    Engine::QualitySettings::Reset();
    // The utility remembers the first screen size it saw and that OnAwake has run, so resetting
    // the engine alone would not give a fresh start.
    DevicePerformanceUtil::ResetForTests();
    ParticleLevel::deviceLevel = DeviceLevel::High;
  }
  void TearDown() override { DevicePerformanceUtil::ResetForTests(); }
  static void Device(int vendor, int cpus, int gpuMb, int ramMb) {
    SystemInfo::SetGraphicsDeviceVendorID(vendor);
    SystemInfo::SetProcessorCount(cpus);
    SystemInfo::SetGraphicsMemorySize(gpuMb);
    SystemInfo::SetSystemMemorySize(ramMb);
  }
  static void ScreenOf(int w, int h) { Engine::Screen::SetCurrentResolution({w, h}); }
};

// The profiles of demo/devices, as `vorn-host --device` applies them.
TEST_F(DevicePerformanceUtilTest, TheDemoDeviceProfilesGiveTheirTierAndResolution) {
  struct Case {
    const char* file;
    Level level;
    int width, height;
  } cases[] = {
      {"low-phone.json", Level::Low, 640, 1422},
      {"mid-phone.json", Level::Mid, 720, 1560},
      {"high-phone.json", Level::High, 1080, 2340},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Without a new start OnAwake would do nothing from the second profile on, and the first one's
    // tier would stay.
    SetUp();
    Engine::DeviceProfile::ApplyFile(std::string(VORN_SOURCE_DIR) + "/demo/devices/" + c.file);
    DevicePerformanceUtil::OnAwake();
    EXPECT_EQ(DevicePerformanceUtil::curLevel, c.level);
    EXPECT_EQ(Engine::Screen::width(), c.width);
    EXPECT_EQ(Engine::Screen::height(), c.height);
  }
}

TEST_F(DevicePerformanceUtilTest, TierRule) {
  // The rows sit on both sides of each limit. With five processors, 2048 MB of graphics memory and
  // 4000 MB of system memory give High; one MB less of system memory gives Mid, and below 2000 it
  // is Low however good the graphics memory is. Four processors are Low whatever the memory.
  struct Case {
    int vendor, cpus, gpu, ram;
    Level level;
  } cases[] = {
      {0x8086, 8, 4096, 8000, Level::Low},  // Intel graphics: low whatever else
      {0x10de, 4, 4096, 8000, Level::Low},
      {0x10de, 5, 2048, 4000, Level::High},
      {0x10de, 5, 2048, 3999, Level::Mid},
      {0x10de, 5, 2048, 1999, Level::Low},
      {0x10de, 5, 1024, 2000, Level::Mid},
      {0x10de, 5, 1023, 2000, Level::Low},
      {0x10de, 5, 1024, 1999, Level::Low},
  };
  for (const auto& c : cases) {
    Device(c.vendor, c.cpus, c.gpu, c.ram);
    EXPECT_EQ(DevicePerformanceUtil::GetDevicePerformanceLevel(), c.level)
        << c.vendor << " " << c.cpus << " " << c.gpu << " " << c.ram;
  }
  // Created after the table so that its log lines are not captured. The Intel case has to come
  // first, because the capture keeps what the second device logs: Intel is decided without logging
  // the figures.
  Engine::LogCapture capture;
  Device(0x8086, 8, 4096, 8000);
  DevicePerformanceUtil::GetDevicePerformanceLevel();
  EXPECT_FALSE(capture.Contains("CPU核心数:"));
  Device(0x10de, 6, 3072, 6000);
  DevicePerformanceUtil::GetDevicePerformanceLevel();
  EXPECT_TRUE(capture.Contains("CPU核心数:6"));
  EXPECT_TRUE(capture.Contains("graphicsMemorySize:3072"));
  EXPECT_TRUE(capture.Contains("systemMemorySize:6000"));
}

TEST_F(DevicePerformanceUtilTest, ResolutionKeepsAspectAndNeverGrows) {
  // The target width is 720 for Mid, 640 for Low and 1080 for High, and the height follows in
  // proportion: 1440x3120 at High becomes 1080 by 1080/1440 × 3120 = 2340. A 720 wide screen is
  // already below the High target and stays as it is.
  struct Case {
    int w, h;
    Level level;
    int outW, outH;
  } cases[] = {
      {1080, 2340, Level::Mid, 720, 1560},
      {1080, 2340, Level::Low, 640, 1386},  // floor(640/1080 × 2340)
      {1440, 3120, Level::High, 1080, 2340},
      {720, 1600, Level::High, 720, 1600},
      {1080, 2340, static_cast<Level>(7), 1080, 2340},  // unknown levels aim at 1080
  };
  for (const auto& c : cases) {
    // The source size is read only once, so without this each later row would be scaled from the
    // first row's screen.
    DevicePerformanceUtil::ResetForTests();
    ScreenOf(c.w, c.h);
    Engine::LogCapture capture;
    DevicePerformanceUtil::SetResolution(c.level);
    EXPECT_EQ(Engine::Screen::width(), c.outW) << c.w << "x" << c.h;
    EXPECT_EQ(Engine::Screen::height(), c.outH) << c.w << "x" << c.h;
    EXPECT_TRUE(Engine::Screen::fullScreen());
    EXPECT_TRUE(capture.Contains("Resolution w: " + std::to_string(c.outW) + " h: " + std::to_string(c.outH) +
                             " src w: " + std::to_string(c.w) + " src h: " + std::to_string(c.h)));
  }
}

TEST_F(DevicePerformanceUtilTest, ResolutionOnlyOnPhonesAndFromTheFirstScreenSize) {
  ScreenOf(1080, 2340);
  // On a desktop platform the call must leave the width untouched, even for the lowest tier.
  Engine::Application::SetPlatform(Engine::RuntimePlatform::WindowsPlayer);
  const int before = Engine::Screen::width();
  DevicePerformanceUtil::SetResolution(Level::Low);
  EXPECT_EQ(Engine::Screen::width(), before);

  Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
  ScreenOf(2000, 4000);  // read once, at first use: the later size is not seen
  DevicePerformanceUtil::SetResolution(Level::Mid);
  EXPECT_EQ(Engine::Screen::width(), 720);
  // 720/1080 × 2340 = 1560 proves that the first size was used; the later 2000x4000 would have
  // given a height of 1440.
  EXPECT_EQ(Engine::Screen::height(), 1560);
}

TEST_F(DevicePerformanceUtilTest, OnAwakeAppliesTheTierOnce) {
  // System memory of 3000 MB is under the 4000 that High needs, so this device is Mid.
  Device(0x10de, 8, 2048, 3000);
  ScreenOf(1080, 2340);
  const int quality = Engine::QualitySettings::GetQualityLevel();
  const int fps = Engine::Application::targetFrameRate();
  DevicePerformanceUtil::OnAwake();
  EXPECT_EQ(DevicePerformanceUtil::curLevel, Level::Mid);
  EXPECT_EQ(Engine::Screen::width(), 720);
  // These figures would now give High, and curLevel is set by hand to a third value. That it stays
  // Low shows the second OnAwake neither measured again nor restored Mid.
  Device(0x10de, 8, 4096, 8000);
  DevicePerformanceUtil::curLevel = Level::Low;
  DevicePerformanceUtil::OnAwake();
  EXPECT_EQ(DevicePerformanceUtil::curLevel, Level::Low);
  // Quality and frame rate are only applied when asked.
  EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), quality);
  EXPECT_EQ(Engine::Application::targetFrameRate(), fps);
}

TEST_F(DevicePerformanceUtilTest, QualityEventAndFrameRate) {
  std::vector<Level> seen;
  int token = DevicePerformanceUtil::onSettingChanged.Add([&](Level l) { seen.push_back(l); });
  DevicePerformanceUtil::SetQuality(Level::Mid);
  EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(ParticleLevel::deviceLevel, DeviceLevel::Medium);
  EXPECT_EQ(DevicePerformanceUtil::curLevel, Level::Mid);
  DevicePerformanceUtil::SetQuality(Level::Low);
  EXPECT_EQ(ParticleLevel::deviceLevel, DeviceLevel::Low);
  DevicePerformanceUtil::SetQuality(static_cast<Level>(9));  // stored and raised, nothing applied
  // Still the 0 from the Low call before it, since level 9 has no quality setting of its own.
  EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(static_cast<int>(DevicePerformanceUtil::curLevel), 9);
  EXPECT_EQ(seen, (std::vector<Level>{Level::Mid, Level::Low, static_cast<Level>(9)}));
  DevicePerformanceUtil::onSettingChanged.Remove(token);
  DevicePerformanceUtil::SetQuality(Level::High);
  // The removed listener misses this change, so the count stays 3, while the particle level still
  // follows.
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(ParticleLevel::deviceLevel, DeviceLevel::High);

  for (auto [level, fps] : {std::pair{Level::Low, 30}, {Level::Mid, 45}, {Level::High, 60}}) {
    DevicePerformanceUtil::SetFps(level);
    EXPECT_EQ(Engine::Application::targetFrameRate(), fps);
  }
  DevicePerformanceUtil::SetFps(static_cast<Level>(3));
  // An unknown level leaves the rate at 60, the figure High has just set.
  EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
}

TEST_F(DevicePerformanceUtilTest, ScriptSurface) {
  JS::ScriptEnvironment env(std::make_shared<JS::MemoryLoader>());
  int calls = 0;
  DevicePerformanceUtil::onSettingChanged.Add([&](Level) { ++calls; });
  // Scripts may use only the static members: constructing the class throws.
  EXPECT_EQ(env.Eval<std::string>("try { new host.DevicePerformanceUtil(); '' } catch (e) { e.message }", "t"),
            "invalid arguments to DevicePerformanceUtil constructor");
  env.Eval("host.DevicePerformanceUtil.curLevel = 2", "t");  // a plain write: no event
  EXPECT_EQ(DevicePerformanceUtil::curLevel, Level::High);
  EXPECT_EQ(calls, 0);
  // The fraction is cut, so 1.7 is level 1, and this route raises the event once, unlike the write
  // above.
  env.Eval("host.DevicePerformanceUtil.SetQuality(1.7)", "t");
  EXPECT_EQ(env.Eval<int>("host.DevicePerformanceUtil.curLevel", "t"), 1);
  EXPECT_EQ(calls, 1);
  SystemInfo::SetDeviceModel("Pixel 9");
  EXPECT_EQ(env.Eval<std::string>("host.DevicePerformanceUtil.GetDeviceName()", "t"), "Pixel 9");
  env.Eval("host.DevicePerformanceUtil.EnableDepthAndOpaqueTexture(true, false)", "t");
}

TEST_F(DevicePerformanceUtilTest, DynamicResolutionStepsTheBuffers) {
  // Round numbers keep the scaled sizes easy to check: a factor of 0.9 gives 900x1800.
  Engine::Screen::SetResolution(1000, 2000, true);
  Engine::LogCapture capture;
  auto* probe = Engine::GameObject::Create("probe")->AddComponent<DynamicResolutionTest>();
  Engine::step(0.016f);
  EXPECT_TRUE(capture.Contains("Scale: 1.000x1.000\nResolution: 1000x2000\n"));

  Engine::Input::PressKey(Engine::KeyCode::B);
  Engine::step(0.016f);
  // Released after a single step, so the press lowers the scale just once, from 1.0 to 0.9.
  Engine::Input::ReleaseKey(Engine::KeyCode::B);
  EXPECT_FLOAT_EQ(probe->m_widthScale, 0.9f);
  EXPECT_FLOAT_EQ(Engine::ScalableBufferManager::widthScaleFactor(), 0.9f);
  EXPECT_TRUE(capture.Contains("Scale: 0.900x0.900\nResolution: 900x1800\nScaleFactor: 0.900x0.900\nGPU: 0.000 CPU: 0.000"));

  Engine::FrameTimingManager::Feed({4.5, 6.25});
  Engine::step(0.016f);  // third frame: only one timing so far
  EXPECT_TRUE(capture.Contains("Skipping frame 3, didn't get enough frame timings."));
  Engine::FrameTimingManager::Feed({7.0, 8.0});
  Engine::step(0.016f);
  // With two timings fed, the component shows the newer pair and not a mean, which would be 5.75
  // for the first figure.
  EXPECT_DOUBLE_EQ(probe->m_gpuFrameTime, 7.0);
  EXPECT_DOUBLE_EQ(probe->m_cpuFrameTime, 8.0);

  // Each round steps once more after the release so that the next press counts as a new one. At
  // 0.1 a press, 0.9 reaches 0.5 after four; the other four must change nothing.
  for (int i = 0; i < 8; ++i) {  // never below the minimum
    Engine::Input::PressKey(Engine::KeyCode::B);
    Engine::step(0.016f);
    Engine::Input::ReleaseKey(Engine::KeyCode::B);
    Engine::step(0.016f);
  }
  EXPECT_FLOAT_EQ(probe->m_widthScale, 0.5f);
}

}  // namespace
