/*
 * Checks the engine's static application, screen, quality, device and handheld settings: their
 * defaults, what each setter stores or refuses, and which reset clears what. The state belongs to
 * the process and outlives a test, so the fixture puts it back after each one. Application's quit
 * request is also visible through Engine, and a device profile is applied by writing into the same
 * statics that the getters read. The name tables hold no state and are tested without the fixture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "engine/app/Application.h"
#include "engine/app/DeviceProfile.h"
#include "engine/app/Handheld.h"
#include "engine/app/QualitySettings.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/loop/Engine.h"

using namespace Engine;

namespace {
class AppTest : public ::testing::Test {
 protected:
  // Runs even when a failed ASSERT leaves the test body early, so a changed platform or screen
  // size cannot leak into the next test. There is no SetUp: the first test relies on the process
  // starting out with the same defaults that the resets restore.
  void TearDown() override {
    Application::Reset();
    Screen::Reset();
    QualitySettings::Reset();
    SystemInfo::Reset();
    Handheld::Reset();
  }
};
}  // namespace

TEST_F(AppTest, DefaultsMatchAnAndroidHost) {
  EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
  EXPECT_EQ(ToString(Application::platform()), "Android");
  EXPECT_TRUE(Application::isPlaying());
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_EQ(Application::targetFrameRate(), -1);
  EXPECT_EQ(Application::internetReachability(),
            NetworkReachability::ReachableViaLocalAreaNetwork);
  for (const auto& folder : {Application::dataPath(), Application::persistentDataPath(),
                             Application::streamingAssetsPath()}) {
    // Fatal, because back() on an empty string is undefined.
    ASSERT_FALSE(folder.empty());
    // Callers can join a file name with "/" without getting a double separator.
    EXPECT_NE(folder.back(), '/') << folder;
  }
  EXPECT_TRUE(Screen::fullScreen());
  EXPECT_GT(Screen::width(), 0);
  EXPECT_GT(Screen::height(), 0);
  EXPECT_GE(SystemInfo::processorCount(), 1);
  // Only the length is fixed here; that the value repeats from one reset to the next is checked in
  // the device information test.
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier().size(), 32u);
}

TEST_F(AppTest, FolderSettersDropTrailingSeparators) {
  // Each row gives one path and what all four getters must then return. A run of separators at the
  // end goes as a whole, and a backslash counts as one even with Android as the platform. A lone
  // "/" stays, since stripping it would turn the root into an empty path. Slashes inside a path,
  // as in the jar: row, are left alone.
  struct Case {
    std::string given, read;
  } cases[] = {
      {"/data/app/files/", "/data/app/files"},
      {"/data/app/files//", "/data/app/files"},
      {"C:\\game\\", "C:\\game"},
      {"jar:file:///base.apk!/assets", "jar:file:///base.apk!/assets"},
      {"/", "/"},
      {"", ""},
  };
  for (const auto& c : cases) {
    Application::SetPersistentDataPath(c.given);
    Application::SetStreamingAssetsPath(c.given);
    Application::SetDataPath(c.given);
    Application::SetApplicationPackagePath(c.given);
    EXPECT_EQ(Application::persistentDataPath(), c.read) << c.given;
    EXPECT_EQ(Application::streamingAssetsPath(), c.read) << c.given;
    EXPECT_EQ(Application::dataPath(), c.read) << c.given;
    EXPECT_EQ(Application::applicationPackagePath(), c.read) << c.given;
  }
}

TEST_F(AppTest, SettablesReadBackAndResetRestoresDefaults) {
  // The values differ from the defaults, so a setter that stored nothing would fail below.
  Application::SetPlatform(RuntimePlatform::LinuxPlayer);
  Application::SetIsPlaying(false);
  Application::SetSystemLanguage(SystemLanguage::ChineseSimplified);
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  Application::SetTargetFrameRate(30);
  Application::SetPersistentDataPath("/tmp/x");
  // Quit only records the request and its exit code; the process goes on and the following lines
  // still run.
  Application::Quit(3);
  // Opened addresses are kept in a list in call order, which is what the comparison below reads.
  Application::OpenURL("https://example.invalid/a");
  Application::OpenURL("https://example.invalid/b");

  EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
  EXPECT_FALSE(Application::isPlaying());
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::ChineseSimplified);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
  EXPECT_EQ(Application::targetFrameRate(), 30);
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_EQ(Application::exitCode(), 3);
  EXPECT_EQ(Application::openedURLs(),
            (std::vector<std::string>{"https://example.invalid/a", "https://example.invalid/b"}));

  // Here Reset is the thing under test. TearDown calls it again, so resetting twice in a row has
  // to work.
  Application::Reset();
  EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
  EXPECT_TRUE(Application::isPlaying());
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_TRUE(Application::openedURLs().empty());
  EXPECT_NE(Application::persistentDataPath(), "/tmp/x");
}

TEST_F(AppTest, QuitReachesTheEngineAndAnEngineResetKeepsSettings) {
  // Two lifetimes meet in this test. What happened during a run (quit request, opened URLs,
  // vibrations) goes with Engine::Reset, while what describes the host (folder, platform) stays.
  Application::SetPersistentDataPath("/data/user/files");
  Application::SetPlatform(RuntimePlatform::IPhonePlayer);
  Application::Quit();
  Application::OpenURL("https://example.invalid");
  Handheld::Vibrate();
  // The request made through Application is seen from the engine's side too.
  EXPECT_TRUE(Engine::quitRequested());
  Engine::Reset();
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_TRUE(Application::openedURLs().empty());
  EXPECT_EQ(Handheld::vibrateCount(), 0);
  // Because these survive, Engine::Reset alone does not isolate one test from the next; the
  // fixture has to reset Application itself.
  EXPECT_EQ(Application::persistentDataPath(), "/data/user/files");
  EXPECT_EQ(Application::platform(), RuntimePlatform::IPhonePlayer);
}

TEST_F(AppTest, ReachabilityChangedOnOneThreadIsSeenOnAnother) {
  // join() finishes before the read, so the write is ordered ahead of it. What this shows is that
  // the setting is shared by the whole process and not kept per thread.
  std::thread([] {
    Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
  }).join();
  EXPECT_EQ(Application::internetReachability(),
            NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST(AppNames, LanguagesAndPlatformsRoundTripThroughTheirNames) {
  // The loop casts every number from 0 to 42, so the enum must stay contiguous from zero and this
  // count must change when a language is added.
  EXPECT_EQ(kSystemLanguageCount, 43);
  for (int i = 0; i < kSystemLanguageCount; ++i) {
    auto language = static_cast<SystemLanguage>(i);
    // Two languages sharing one name would fail here, since the lookup can return only one of
    // them.
    EXPECT_EQ(SystemLanguageFromName(ToString(language)), language) << i;
  }
  // The round trip would pass with any set of distinct names, so a few spellings are pinned as
  // well.
  EXPECT_EQ(ToString(SystemLanguage::Afrikaans), "Afrikaans");
  EXPECT_EQ(ToString(SystemLanguage::Hungarian), "Hungarian");
  EXPECT_EQ(ToString(SystemLanguage::ChineseTraditional), "ChineseTraditional");
  EXPECT_EQ(ToString(SystemLanguage::Unknown), "Unknown");
  EXPECT_FALSE(SystemLanguageFromName("Klingon"));

  // Platforms are listed by hand instead of being counted through, so a new one has to be added
  // here to be covered.
  for (auto platform : {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer,
                        RuntimePlatform::OSXPlayer, RuntimePlatform::WindowsPlayer,
                        RuntimePlatform::WSAPlayerX86, RuntimePlatform::WSAPlayerX64,
                        RuntimePlatform::WSAPlayerARM, RuntimePlatform::LinuxPlayer,
                        RuntimePlatform::WindowsEditor})
    EXPECT_EQ(RuntimePlatformFromName(ToString(platform)), platform);
  // An unknown name gives an empty result and does not fall back to some platform.
  EXPECT_FALSE(RuntimePlatformFromName("Amiga"));
}

TEST_F(AppTest, ScreenResolutionAndFullScreenModes) {
  Screen::SetResolution(720, 1560, true);
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_EQ(Screen::height(), 1560);
  EXPECT_TRUE(Screen::fullScreen());

  // The boolean is turned into a mode: false means Windowed, and true asked for from a window
  // means FullScreenWindow.
  Screen::SetResolution(640, 480, false);
  EXPECT_EQ(Screen::fullScreenMode(), FullScreenMode::Windowed);
  EXPECT_FALSE(Screen::fullScreen());

  Screen::SetFullScreen(true);
  EXPECT_EQ(Screen::fullScreenMode(), FullScreenMode::FullScreenWindow);
  // Exclusive mode is set first because an overwrite with FullScreenWindow could not be noticed if
  // that were already the mode.
  Screen::SetFullScreenMode(FullScreenMode::ExclusiveFullScreen);
  Screen::SetFullScreen(true);  // already full screen: the mode stays
  EXPECT_EQ(Screen::fullScreenMode(), FullScreenMode::ExclusiveFullScreen);
  Screen::SetFullScreen(false);
  EXPECT_EQ(Screen::fullScreenMode(), FullScreenMode::Windowed);

  // The display's own resolution is not what the game renders at.
  Screen::SetCurrentResolution({1440, 3120, 120});
  EXPECT_EQ(Screen::currentResolution().width, 1440);
  EXPECT_EQ(Screen::width(), 640);

  // The pair 100, 0 is the telling one: its width is valid by itself, so storing the width before
  // checking the height would leave 100 here. Both numbers must be checked before either is kept,
  // and the width stays at the 640 set above.
  for (auto [w, h] : {std::pair{0, 100}, std::pair{100, 0}, std::pair{-5, 100}}) {
    EXPECT_THROW(Screen::SetResolution(w, h, true), std::invalid_argument);
    EXPECT_EQ(Screen::width(), 640);
  }
}

TEST_F(AppTest, QualityLevelsClampIntoTheTable) {
  EXPECT_EQ(QualitySettings::names().size(), 3u);
  // With three names the valid levels are 0 to 2. Asking for 3 or 99 gives 2 and asking for -1
  // gives 0; out-of-range levels are pulled in, not refused.
  struct Case {
    int asked, got;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {-1, 0}, {99, 2}};
  for (auto c : cases) {
    QualitySettings::SetQualityLevel(c.asked);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.got) << c.asked;
  }
  // The last row left the level at 2. The new table has only index 0, so the level read back has
  // to come down with it.
  QualitySettings::SetNames({"Only"});
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  // An empty table would leave no level to clamp to, so it is refused and the previous table stays
  // in use.
  EXPECT_THROW(QualitySettings::SetNames({}), std::invalid_argument);
  EXPECT_EQ(QualitySettings::names(), std::vector<std::string>{"Only"});
}

TEST_F(AppTest, DeviceInformationIsSettableAndVibrationsCounted) {
  SystemInfo::SetDeviceModel("Pixel Test");
  SystemInfo::SetProcessorCount(4);
  SystemInfo::SetSystemMemorySize(3999);
  SystemInfo::SetGraphicsMemorySize(1023);
  SystemInfo::SetGraphicsDeviceVendorID(0x8086);
  SystemInfo::SetDeviceUniqueIdentifier("abc");
  EXPECT_EQ(SystemInfo::deviceModel(), "Pixel Test");
  EXPECT_EQ(SystemInfo::processorCount(), 4);
  EXPECT_EQ(SystemInfo::systemMemorySize(), 3999);
  EXPECT_EQ(SystemInfo::graphicsMemorySize(), 1023);
  // The same number in decimal: 8 * 4096 + 8 * 16 + 6 = 32902.
  EXPECT_EQ(SystemInfo::graphicsDeviceVendorID(), 32902);
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), "abc");

  // The reset drops the "abc" set above, so this holds the default identifier. The second reset
  // must give the same one again, which an identifier made up at each reset would not.
  const std::string first = [] {
    SystemInfo::Reset();
    return SystemInfo::deviceUniqueIdentifier();
  }();
  SystemInfo::Reset();
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), first) << "stable on one machine";

  Handheld::Vibrate();
  Handheld::Vibrate();
  EXPECT_EQ(Handheld::vibrateCount(), 2);
  Handheld::Reset();
  EXPECT_EQ(Handheld::vibrateCount(), 0);
}

TEST_F(AppTest, ADeviceProfileSetsWhatTheEngineReports) {
  // The second argument is the name that error messages start with; the JSON is already parsed, so
  // no file is read here.
  DeviceProfile::Apply(nlohmann::json::parse(R"({
    "deviceModel": "Test phone", "platform": "IPhonePlayer",
    "screen": {"width": 750, "height": 1334, "dpi": 326},
    "processorCount": 6, "systemMemorySize": 2048, "graphicsMemorySize": 512, "graphicsDeviceVendorID": 32902})"),
                       "phone.json");
  EXPECT_EQ(SystemInfo::deviceModel(), "Test phone");
  EXPECT_EQ(Application::platform(), RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(Screen::currentResolution().width, 750);
  EXPECT_EQ(Screen::currentResolution().height, 1334);
  // A profile's screen sets the size the game renders at along with the display's own resolution,
  // unlike SetCurrentResolution, which leaves the former alone.
  EXPECT_EQ(Screen::width(), 750);
  EXPECT_EQ(Screen::height(), 1334);
  EXPECT_FLOAT_EQ(Screen::dpi(), 326);
  EXPECT_EQ(SystemInfo::processorCount(), 6);
  EXPECT_EQ(SystemInfo::systemMemorySize(), 2048);
  EXPECT_EQ(SystemInfo::graphicsMemorySize(), 512);
  EXPECT_EQ(SystemInfo::graphicsDeviceVendorID(), 32902);
  // The description is built without being handed the profile. The vendor is printed in
  // hexadecimal, so 32902 appears as 0x8086.
  EXPECT_EQ(DeviceProfile::Describe(),
            "Test phone (IPhonePlayer): screen 750 x 1334, 6 processors, 2048 MB memory, 512 MB graphics memory, "
            "graphics vendor 0x8086");

  // What a profile leaves out keeps its value.
  DeviceProfile::Apply(nlohmann::json::parse(R"({"processorCount": 2, "screen": {"height": 1500}})"), "partial.json");
  EXPECT_EQ(SystemInfo::processorCount(), 2);
  EXPECT_EQ(SystemInfo::systemMemorySize(), 2048);
  // The nested screen object is merged key by key: only the height was given, so the width is
  // still 750 from the first profile.
  EXPECT_EQ(Screen::currentResolution().width, 750);
  EXPECT_EQ(Screen::currentResolution().height, 1500);
}

TEST_F(AppTest, ABadDeviceProfileIsRefusedWithItsPlaceAndChangesNothing) {
  // Each message starts with the document's name, then the path of the offending key where there
  // is one, such as screen.depth, then the problem.
  struct Case {
    const char* profile;
    const char* says;
  } cases[] = {
      {R"([1, 2])", "bad.json: a device profile is one JSON object"},
      {R"({"processorCount": 4, "memory": 3})", "bad.json: memory: unknown key"},
      {R"({"processorCount": "four"})", "bad.json: processorCount: expected a positive whole number"},
      {R"({"processorCount": 4, "systemMemorySize": 0})", "bad.json: systemMemorySize: expected a positive whole number"},
      {R"({"platform": "Amiga"})", "bad.json: platform: \"Amiga\" is not a platform name"},
      {R"({"screen": {"width": 720, "depth": 3}})", "bad.json: screen.depth: unknown key"},
      {R"({"screen": {"width": -1}})", "bad.json: screen.width: expected a positive whole number"},
      {R"({"graphicsDeviceVendorID": 1.5})", "bad.json: graphicsDeviceVendorID: expected a whole number"},
  };
  // Some rows put a valid processorCount of 4 beside a bad key. A profile applied key by key could
  // leave that 4 behind, so the whole document has to be checked before the first value is stored.
  const int processors = SystemInfo::processorCount();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile);
    try {
      DeviceProfile::Apply(nlohmann::json::parse(c.profile), "bad.json");
      ADD_FAILURE() << "applied";
    } catch (const std::runtime_error& e) {
      // rfind with a start of 0 can match only at the very beginning, which makes this a "starts
      // with" test; the message may go on after the expected part.
      EXPECT_EQ(std::string(e.what()).rfind(c.says, 0), 0u) << e.what();
    }
    EXPECT_EQ(SystemInfo::processorCount(), processors);
  }

  // The process id keeps runs that share the temporary folder apart.
  const auto dir = std::filesystem::temp_directory_path() / ("vorn-profile-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before ApplyFile opens it.
  std::ofstream((dir / "broken.json").string()) << "{ not json";
  // Broken and absent files raise the same exception type as a refused profile, so one handler
  // covers all three.
  EXPECT_THROW(DeviceProfile::ApplyFile((dir / "broken.json").string()), std::runtime_error);
  EXPECT_THROW(DeviceProfile::ApplyFile((dir / "missing.json").string()), std::runtime_error);
  std::filesystem::remove_all(dir);
}
