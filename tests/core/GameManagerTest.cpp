/*
 * Boots the game inside the test process, steps it frame by frame, and checks what the start-up
 * road, the per-frame update hub, a reload and the unpacking of the packaged archive leave behind.
 * Most tests first put script modules, settings or files in place, then load the boot scene
 * through Boot() or LoadScene, advance with Step(), and read the outcome from GameManager::Ins,
 * BootFailure() and the captured log. The order matters, because the boot consumes that input as
 * it runs. Timers, the catalogue, the interface root, the settings and GameManager::Ins are shared
 * by the whole process, so a test that boots several times resets the engine and the manager
 * itself before each round.
 */
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BootFixture.h"
#include "assets/LoadMgr.h"
#include "assets/SpawnPool.h"
#include "engine/catalog/Catalog.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/audio/RuntimeObject.h"
#include "engine/input/Input.h"
#include "engine/logviewer/LogViewer.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIPackage.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITimers.h"
#include "engine/ui/UITween.h"
#include "foundation/FileUtils.h"
#include "skill/BeamMgr.h"
#include "skill/FxBeam.h"
#include "skill/EffectMgr.h"
#include "engine/js/ScriptEnvironment.h"

namespace {

// Index of the first log line containing text, or -1.
int LineOf(const Engine::LogCapture& log, const std::string& text) {
  const auto lines = log.Messages();
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
  // -1 sorts below every real index, so a test that orders two lines with EXPECT_LT should first
  // make sure that the earlier one was found.
  return -1;
}

using HubOrder = std::vector<OnUpdateHandler::Identity>;

// Binding the same method to the same object again gives an identity equal to that of the
// registered handler. A test can therefore recognise an entry of UpdateOrder() without having kept
// the handler itself.
OnUpdateHandler::Identity ScriptHostHandler(JS::JsBehaviour* host) {
  return OnUpdateHandler::Bind<&JS::JsBehaviour::OnUpdate>(host).identity();
}
OnUpdateHandler::Identity EffectManagerHandler() {
  return OnUpdateHandler::Bind<&EffectMgr::Update>(&EffectMgr::Ins()).identity();
}

// How many log lines of `type` contain `text`.
int CountLines(const Engine::LogCapture& log, Engine::LogType type, const std::string& text) {
  int n = 0;
  // The comparison yields a bool that is added as 0 or 1, so an entry that holds the text twice
  // still counts once.
  for (const auto& entry : log.Entries()) n += entry.type == type && entry.message.find(text) != std::string::npos;
  return n;
}

class GameManagerTest : public BootFixture {};

TEST_F(GameManagerTest, TheStartUpRoadEndsWithTheRootModuleRunningAndLoadLogic) {
  // JsStart is assigned inside init, so the log shows whether the host looks for the callback
  // after init has run.
  Module("main",
         "exports.init = function (behaviour, isVerify) {"
         "  console.log('init ' + behaviour.ModuleName + ' ' + isVerify);"
         "  behaviour.JsStart = function () { console.log('start'); };"
         "};");
  Boot();
  ASSERT_TRUE(GameManager::BootFailure().empty()) << GameManager::BootFailure();
  const int init = LineOf(log, "init main false"), start = LineOf(log, "start"), done = LineOf(log, "LoadLogic");
  ASSERT_GE(init, 0) << ::testing::PrintToString(log.Messages());
  // With init known to be at least 0, these two comparisons also prove that the other lines exist:
  // a missing one would be -1 and fail.
  EXPECT_LT(init, start);
  EXPECT_LT(start, done);
  GameManager* gm = GameManager::Ins.get();
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(GameManagerTestPeer::Started());
  EXPECT_EQ(GameManagerTestPeer::MainLogic(*gm)->name(), "mainLogic");
  EXPECT_FALSE(Engine::Physics::autoSimulation);
  // Without the update checker the script host's handler stands first, the effect manager's second.
  JS::JsBehaviour* host = GameManagerTestPeer::MainLogic(*gm)->GetComponent<JS::JsBehaviour>();
  // Comparing whole vectors checks the number of handlers as well as their order, so one
  // additional registration during the boot fails here too.
  EXPECT_TRUE(gm->UpdateOrder() == HubOrder({ScriptHostHandler(host), EffectManagerHandler()}));
}

TEST_F(GameManagerTest, LoadLogicResetsTheCatalogueAndPointsItAtTheSearchFolders) {
  Module("main", "exports.init = function () {};");
  // The locator is registered before the boot, so finding the list empty afterwards shows that the
  // road cleared it and not merely that nothing was added.
  auto stale = std::make_shared<Engine::ResourceLocator>("stale");
  Engine::Catalog::AddResourceLocator(stale);
  // a.json lies in both folders and b.json in the packaged one alone, which gives one file with an
  // updated copy and one without.
  Put(packaged + "/assetbundle/bundles/a.json", "{}");
  Put(packaged + "/assetbundle/bundles/b.json", "{}");
  Put(writable + "/assetbundle/bundles/a.json", "{}");
  Boot();
  ASSERT_TRUE(GameManager::BootFailure().empty()) << GameManager::BootFailure();
  EXPECT_TRUE(Engine::Catalog::ResourceLocators().empty());
  EXPECT_FALSE(Engine::Catalog::initialized());
  Engine::ResourceLocation updated, packagedOnly;
  updated.InternalId = packaged + "/assetbundle/bundles/a.json";
  packagedOnly.InternalId = packaged + "/assetbundle/bundles/b.json";
  // Both ids name the packaged path. The first is redirected because the writable folder has the
  // same relative file; the second comes back unchanged.
  EXPECT_EQ(Engine::Catalog::TransformInternalId(updated), writable + "/assetbundle/bundles/a.json");
  EXPECT_EQ(Engine::Catalog::TransformInternalId(packagedOnly), packaged + "/assetbundle/bundles/b.json");
}

TEST_F(GameManagerTest, TheScriptRootIsMadeThreeFramesAfterTheBoot) {
  Module("main", "exports.init = function () {};");
  // The scene is loaded directly instead of through Boot() so that the test can count frames
  // itself: frame 1 sets Ins, frames 2 and 3 must not show the script root yet, and frame 4 must.
  Engine::SceneManager::LoadScene("Main");
  Step();  // the boot routine starts and sets Ins
  ASSERT_NE(GameManager::Ins.get(), nullptr);
  Step(2);
  EXPECT_EQ(Engine::GameObject::Find("mainLogic"), nullptr);
  Step();
  EXPECT_NE(Engine::GameObject::Find("mainLogic"), nullptr);
}

TEST_F(GameManagerTest, WithoutSettingsTheRoadStopsAtItsFirstStep) {
  VornSettings::Ins(nullptr);
  Boot();
  EXPECT_NE(GameManager::BootFailure().find("game.config"), std::string::npos);
  // The settings are needed before Ins is assigned, so a road that stops at this step leaves no
  // current manager behind.
  EXPECT_EQ(GameManager::Ins.get(), nullptr);
  // Five more frames go past the point at which a normal boot makes the script root, so its
  // absence is not a matter of looking too early.
  Step(5);
  EXPECT_EQ(Engine::GameObject::Find("mainLogic"), nullptr);
}

TEST_F(GameManagerTest, AModuleThatThrowsInInitFailsLoadLogic) {
  Module("main", "exports.init = function () { throw new Error('broken init'); };");
  Boot();
  EXPECT_NE(GameManager::BootFailure().find("broken init"), std::string::npos);
  EXPECT_FALSE(log.Contains("LoadLogic\n"));
  // Equal indexes mean that no plain LoadLogic line was logged ahead of the failure line.
  EXPECT_EQ(LineOf(log, "LoadLogic"), LineOf(log, "LoadLogic failed"));
}

// A settings record that cannot be read, like any other failure of the start-up road, ends the
// boot with a clear reason: the host does not go on stepping frames that never reach the scripts.
TEST_F(GameManagerTest, EveryFailureOfTheStartUpRoadEndsTheBoot) {
  struct Case {
    const char* name;
    std::string config;
    const char* failure;
  };
  // Encrypting the last two texts lets them pass the decryption, so that they fail in the step
  // after it. The result is dereferenced at once, which requires that the encryption yields a
  // value.
  const auto encrypted = [](const std::string& text) { return ToText(*Encrypt().AESEncrypt(ToBytes(text))); };
  // Each case gets one stage further than the one before: decryption, then JSON parsing, then the
  // type of a single field. The last two share a message prefix because both fail while the
  // decrypted text is being read.
  const Case cases[] = {
      {"not encrypted", "{\"Channel\": \"Test\"}", "game.config could not be decrypted"},
      {"not JSON", encrypted("{ Channel: "), "game.config could not be read: "},
      {"a field of the wrong kind", encrypted("{\"MainVersion\": \"one\"}"), "game.config could not be read: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole test, not once per case, so every round rebuilds the starting
    // state here: engine first, then the manager's static state, then the boot scene.
    Engine::Reset();
    GameManagerTestPeer::Reset();
    BootScene::Install();
    // The second and third cases expect the same text, so without clearing the log the third would
    // count two exceptions instead of one.
    log.Clear();
    // Dropping the current settings makes the boot read the game.config written below.
    VornSettings::Ins(nullptr);
    Module("main", "exports.init = function () { console.log('scripts up'); };");
    Put(packaged + "/game.config", c.config);
    Boot();
    EXPECT_NE(GameManager::BootFailure().find(c.failure), std::string::npos) << GameManager::BootFailure();
    // One failure must give exactly one exception entry. The next check makes sure that it is not
    // reported a second time as a failed routine.
    EXPECT_EQ(CountLines(log, Engine::LogType::Exception, c.failure), 1) << ::testing::PrintToString(log.Messages());
    EXPECT_FALSE(log.Contains("routine failed"));
    Step(5);
    EXPECT_EQ(Engine::GameObject::Find("mainLogic"), nullptr);
    EXPECT_FALSE(log.Contains("scripts up"));
  }
}

// An error from the script's per-frame callback is logged with the script's stack, once while
// it repeats frame after frame; a different error, or the same one after a quiet frame, is
// logged again.
TEST_F(GameManagerTest, UpdateErrorsAreReportedWithTheirStackOncePerRun) {
  Module("main",
         "exports.init = function (behaviour) {\n"
         "  var n = 0;\n"
         "  behaviour.JsUpdate = function () { n++; if (n === 6 || n === 7) return; throw new Error(n < 11 ? 'first' : 'second'); };\n"
         "};");
  Boot();
  ASSERT_TRUE(GameManager::BootFailure().empty()) << GameManager::BootFailure();
  // The steps must carry n to at least 11, or 'second' is never thrown.
  Step(15);
  EXPECT_EQ(CountLines(log, Engine::LogType::Error, "Error: first"), 2) << ::testing::PrintToString(log.Messages());
  EXPECT_EQ(CountLines(log, Engine::LogType::Error, "Error: second"), 1) << ::testing::PrintToString(log.Messages());
  EXPECT_EQ(CountLines(log, Engine::LogType::Error, "main.dat:3"), 3) << ::testing::PrintToString(log.Messages());
  // Errors thrown by the per-frame callback are logged but do not count as a failed boot, unlike
  // an error thrown in init.
  EXPECT_TRUE(GameManager::BootFailure().empty());
}

// A script that runs the heap out ends the boot, in its init as in its per-frame callback.
TEST_F(GameManagerTest, AScriptThatExhaustsTheHeapEndsTheBoot) {
  // The limit is static state that outlives this test, so the old value is kept and put back.
  const std::size_t limit = JS::ScriptEnvironment::HeapLimit();
  const std::string grow = "function grow() { const all = []; for (;;) all.push({ a: [1, 2, 3], n: all.length }); }\n";
  // The first variant runs out while init is still being called; the second returns from init
  // normally and runs out when the host calls JsUpdate.
  for (const char* init : {"exports.init = function () { grow(); };", "exports.init = function (b) { b.JsUpdate = grow; };"}) {
    SCOPED_TRACE(init);
    Engine::Reset();
    GameManagerTestPeer::Reset();
    BootScene::Install();
    log.Clear();
    // 24 << 20 is 25,165,824 bytes, or 24 MiB, which keeps the endless loop short. It is set
    // before Boot() so that it is in force when the boot makes the script environment.
    JS::ScriptEnvironment::SetHeapLimit(std::size_t{24} << 20);
    Module("main", grow + init);
    Boot();
    Step(3);
    // Restored before the checks below, so the value is back in place whatever they find.
    JS::ScriptEnvironment::SetHeapLimit(limit);
    EXPECT_NE(GameManager::BootFailure().find("script heap exhausted"), std::string::npos) << GameManager::BootFailure();
    EXPECT_NE(GameManager::BootFailure().find("main.dat:1"), std::string::npos) << GameManager::BootFailure();
    EXPECT_EQ(CountLines(log, Engine::LogType::Exception, "script heap exhausted"), 1)
        << ::testing::PrintToString(log.Messages());
  }
}

TEST_F(GameManagerTest, StrayAudioRuntimeObjectsGoWhenTheBootObjectIsMade) {
  Module("main", "exports.init = function () {};");
  Engine::Audio::RuntimeObject::Ensure();
  // The second object is inactive, so it is found only by a search that includes inactive objects.
  // A clean-up that looked at active ones alone would leave it behind.
  auto* hidden = Engine::GameObject::Create("hidden runtime");
  hidden->AddComponent<Engine::Audio::RuntimeObject>();
  hidden->SetActive(false);
  ASSERT_EQ(Engine::Object::FindObjectsOfType<Engine::Audio::RuntimeObject>(true).size(), 2u);
  Engine::SceneManager::LoadScene("Main");
  // No frame has been stepped since the scene was loaded, so the removal has to happen while the
  // boot object is being made.
  EXPECT_TRUE(Engine::Object::FindObjectsOfType<Engine::Audio::RuntimeObject>(true).empty());
  EXPECT_EQ(Engine::GameObject::Find(Engine::Audio::RuntimeObject::kObjectName), nullptr);
}

// The development channel opens the log viewer at boot, once, and it shows the engine's lines.
TEST_F(GameManagerTest, TheDevChannelOpensOneLogViewer) {
  // "Test" is the counter-case: the same boot on another channel must open no viewer.
  for (const char* channel : {"Test", "Dev"}) {
    SCOPED_TRACE(channel);
    Engine::Reset();
    GameManagerTestPeer::Reset();
    BootScene::Install();
    log.Clear();
    // The channel is changed on the live settings, after the scene is installed and before Boot()
    // acts on it.
    VornSettings::Ins()->Channel = channel;
    Module("main", "exports.init = function () { console.log('viewer sees this'); };");
    Boot();
    ASSERT_TRUE(log.Contains("LoadLogic")) << GameManager::BootFailure();
    const auto viewers = Engine::Object::FindObjectsOfType<Engine::LogViewer>(true);
    // Wrapping the name in std::string compares the characters; comparing two const char pointers
    // would compare addresses.
    if (std::string(channel) != "Dev") {
      EXPECT_TRUE(viewers.empty());
      continue;
    }
    ASSERT_EQ(viewers.size(), 1u);
    EXPECT_EQ(viewers[0]->gameObject()->name(), Engine::LogViewer::kName);
    const auto lines = viewers[0]->Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const Engine::LogEntry& e) { return e.message == "viewer sees this"; }));
    // A second boot object finds the viewer there and makes no other.
    Engine::SceneManager::LoadScene("Main");
    Step(5);
    EXPECT_EQ(Engine::Object::FindObjectsOfType<Engine::LogViewer>(true).size(), 1u);
  }
}

// Starts each test with a finished boot and a module that does nothing, so the frames stepped
// afterwards show the manager's own work. Handlers added by the tests capture `seen` by reference
// and record the order in which they ran.
class FrameStepTest : public BootFixture {
 protected:
  void SetUp() override {
    BootFixture::SetUp();
    Module("main", "exports.init = function () {};");
    Boot();
    // A fatal failure in SetUp keeps googletest from running the test body, so the tests can use
    // gm without a null check.
    ASSERT_NE(GameManager::Ins.get(), nullptr);
    gm = GameManager::Ins.get();
  }
  GameManager* gm = nullptr;
  std::vector<std::string> seen;
};

TEST_F(FrameStepTest, TimersThenTheHubThenBeams) {
  const float dt = 0.05f;  // more than one tick of the timer wheel
  TimerManager::Add(1, [&](int) { seen.push_back("timer"); });
  auto* line = Engine::GameObject::Create("line");
  Fx fx;
  fx.fxBeam = line->AddComponent<FxBeam>();
  fx.time = 0;  // due at the next beam update
  BeamMgr::Ins().Add("1_2", fx);
  gm->AddUpdate(OnUpdateHandler([&](float frameTime) {
    seen.push_back("hub");
    EXPECT_FLOAT_EQ(frameTime, dt);
    if (BeamMgr::Ins().Find("1_2")) seen.push_back("beam still there");
  }));
  Step(2, dt);
  // In the first frame the timer fires, then the hub runs and still finds the beam, which is
  // removed by the beam update after it. In the second frame only "hub" is recorded, because the
  // timer was due once and the beam is gone. Moving the beam update ahead of the hub would lose
  // "beam still there".
  EXPECT_EQ(seen, (std::vector<std::string>{"timer", "hub", "beam still there", "hub"}));
  EXPECT_EQ(BeamMgr::Ins().Find("1_2"), nullptr);
}

TEST_F(FrameStepTest, AThrowingHandlerStarvesOnlyTheHandlersAfterIt) {
  gm->AddUpdate(OnUpdateHandler([&](float) { seen.push_back("before"); }));
  gm->AddUpdate(OnUpdateHandler([](float) { throw std::runtime_error("hub handler broke"); }));
  gm->AddUpdate(OnUpdateHandler([&](float) { seen.push_back("after"); }));
  Step(3);
  // The exception ends the hub's pass for that frame, so "after" never runs. It unregisters
  // nothing and does not stop later frames, so "before" runs in all three.
  EXPECT_EQ(seen, (std::vector<std::string>{"before", "before", "before"}));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "hub handler broke"));
}

TEST_F(FrameStepTest, TheAKeySwitchesToAWindowedPortraitResolution) {
  // The height comes first here, while SetResolution takes the width first. The expected width is
  // 9/16 of the height, rounded down, with the height capped at 1280: 1279 gives 719.4 and so 719,
  // 800 gives 450, and 2400 is cut to 1280 and gives 720. The starting width plays no part in
  // these results.
  const struct {
    int height, width, expectedWidth, expectedHeight;
  } cases[] = {{1279, 2000, 719, 1279}, {1280, 2000, 720, 1280}, {2400, 1080, 720, 1280}, {800, 600, 450, 800}};
  for (const auto& c : cases) {
    // Each case starts in full screen, so the windowed mode checked below must come from the key
    // press.
    Engine::Screen::SetResolution(c.width, c.height, true);
    Engine::Input::PressKey(Engine::KeyCode::A);
    Step();
    Engine::Input::ReleaseKey(Engine::KeyCode::A);
    // A frame with the key up separates the cases, so that the next press starts from a released
    // key.
    Step();
    EXPECT_EQ(Engine::Screen::width(), c.expectedWidth) << c.height;
    EXPECT_EQ(Engine::Screen::height(), c.expectedHeight) << c.height;
    EXPECT_FALSE(Engine::Screen::fullScreen());
    EXPECT_EQ(Engine::Screen::fullScreenMode(), Engine::FullScreenMode::Windowed);
  }
}

TEST_F(FrameStepTest, RecordingAveragesTheFrameRate) {
  // StartRecord(false) ends a recording and returns its mean frame rate; 30 is the answer when
  // there are no samples. StartRecord(true) returns 30 as well.
  EXPECT_EQ(gm->StartRecord(false), 30);  // nothing recorded
  EXPECT_EQ(gm->StartRecord(true), 30);
  EXPECT_EQ(gm->StartRecord(false), 30);  // ended before any frame step
  // 1/32 has an exact binary representation, so the frame times add up without rounding error: 100
  // frames make 3.125 seconds.
  Step(100, 1.0f / 32);                    // whole samples at 32 frames per second
  EXPECT_NEAR(gm->fps, 32, 0.1);
  EXPECT_EQ(gm->StartRecord(true), 30);
  Step(10, 1.0f / 32);
  const int mean = gm->StartRecord(false);
  // A mean slightly below 32, such as 31.99, is cut to 31, so both values are accepted.
  EXPECT_TRUE(mean == 31 || mean == 32) << mean;  // the mean, truncated
}

TEST_F(FrameStepTest, VersionIsTheSettingsDisplayVersionAfterTheRoad) { EXPECT_EQ(gm->Version(), "1.2.30"); }

TEST_F(FrameStepTest, WaitCallsBackOnceAfterScaledTimeUnlessTheObjectIsGone) {
  int calls = 0;
  gm->Wait(0.1f, [&] { ++calls; });
  // The callback must come on the sixth or seventh step. These counts depend on the fixture's
  // default frame time and have to change along with it.
  Step(5);
  EXPECT_EQ(calls, 0);
  Step(2);
  EXPECT_EQ(calls, 1);
  Step(10);
  EXPECT_EQ(calls, 1);
  gm->Wait(0.1f, [&] { ++calls; });
  // The pending wait belongs to the manager's object and goes with it, so the second callback
  // never runs. gm dangles from here on and must not be used again.
  Engine::Object::DestroyImmediate(gm->gameObject());
  Step(10);
  EXPECT_EQ(calls, 1);
}

TEST_F(FrameStepTest, QuitListenersRunInOrderAndRemoveAllTimerDropsThem) {
  gm->AddAppQuitListener([&] { seen.push_back("first"); });
  gm->AddAppQuitListener([&] { seen.push_back("second"); });
  // Quit() runs the listeners and returns, which lets the test call it again after the listeners
  // have been dropped.
  Engine::Quit();
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
  gm->RemoveAllTimer();
  // RemoveAllTimer() clears the update hub as well as the quit listeners, including the handlers
  // that the boot itself registered.
  EXPECT_EQ(gm->UpdateHandlerCount(), 0u);
  Engine::Quit();
  EXPECT_EQ(seen.size(), 2u);
}

// Registers the module but leaves the boot to each test, because one of them asks for the reload
// before the road has begun. The module logs a line in init, which makes a second boot visible in
// the log.
class ReloadTest : public BootFixture {
 protected:
  void SetUp() override {
    BootFixture::SetUp();
    Module("main",
           "exports.init = function (b) {"
           "  console.log('boot at frame ' + host.Engine.Time.frameCount);"
           "  b.JsUpdate = function () {};"
           "};");
  }
};

// An interface part whose disposal fails, as a broken script-made window can.
struct FailingPanel : Engine::UI::UIComponent {
  void Dispose() override { throw std::runtime_error("panel would not go"); }
};

TEST_F(ReloadTest, AReloadTearsDownAndBootsMainAgainWithAFreshEnvironment) {
  Boot();
  GameManager* first = GameManager::Ins.get();
  ASSERT_NE(first, nullptr);
  JS::ScriptEnvironment* env = JS::JsBehaviour::SharedEnvironment();
  ASSERT_NE(env, nullptr);
  int timerCalls = 0;
  // The delay is long enough that the timer cannot fire during the test; the teardown has to drop
  // it.
  TimerManager::Add(10000, [&](int) { ++timerCalls; });
  // What the interface of the first session left behind.
  auto& root = Engine::UI::UIRoot::Ins();
  auto window = std::make_shared<Engine::UI::UIComponent>();
  root.AddChild(window);
  // The failing panel sits beside a healthy window. Its exception must become a warning and must
  // not keep the window, the timers, the tweens or the packages from being cleared.
  root.AddChild(std::make_shared<FailingPanel>());
  int uiTimerCalls = 0;
  Engine::UI::UITimers::Add(0.01f, 0, [&] { ++uiTimerCalls; });
  Engine::UI::UITween::To(0, 1, 100);
  Engine::UI::UIPackage::AddPackage("Leftover", R"({"name": "Leftover", "items": {"Panel": {}}})");
  // The flag is only a request, which the manager picks up in its own frame step. The teardown is
  // complete after the three frames stepped below.
  first->Reload = true;
  Step();
  first->Reload = true;  // a second request while the reload runs is ignored
  Step(2);
  // This is the gap between the two sessions: the old environment and manager are gone, and the
  // new boot has not set theirs yet.
  EXPECT_EQ(JS::JsBehaviour::SharedEnvironment(), nullptr);
  EXPECT_EQ(GameManager::Ins.get(), nullptr);
  EXPECT_EQ(TimerManager::Ins().liveTimers(), 0u);
  EXPECT_TRUE(window->isDisposed());
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "panel would not go"));
  EXPECT_EQ(Engine::UI::UITimers::count(), 0);
  EXPECT_EQ(Engine::UI::UITween::count(), 0);
  EXPECT_FALSE(Engine::UI::UIPackage::HasPackage("Leftover"));
  // The interface timer may have fired in the frames before the teardown, so the test compares
  // with this count and not with zero.
  const int uiCallsAtTeardown = uiTimerCalls;
  // The first session logged the same lines, so the log is emptied to make sure that those found
  // below come from the second boot.
  log.Clear();
  Step(15);
  ASSERT_TRUE(log.Contains("LoadLogic")) << GameManager::BootFailure();
  EXPECT_TRUE(log.Contains("boot at frame"));
  ASSERT_NE(GameManager::Ins.get(), nullptr);
  EXPECT_NE(GameManager::Ins.get(), first);
  EXPECT_NE(JS::JsBehaviour::SharedEnvironment(), nullptr);
  // One manager and one script host show that the new session replaced the old one instead of
  // running beside it.
  EXPECT_EQ(Engine::Object::FindObjectsOfType<GameManager>().size(), 1u);
  EXPECT_EQ(Engine::Object::FindObjectsOfType<JS::JsBehaviour>().size(), 1u);
  EXPECT_EQ(timerCalls, 0);
  EXPECT_EQ(uiTimerCalls, uiCallsAtTeardown);
}

TEST_F(ReloadTest, AReloadEmptiesTheLoaderAndRemovesItsCatalogue) {
  Boot();
  auto& loader = LoadMgr::Ins();
  // These lines set up by hand the state that a finished catalogue load leaves: the same locator
  // is both registered in the catalogue and held by the loader, so the reload can tell which one
  // to remove.
  auto locator = std::make_shared<Engine::ResourceLocator>("content");
  Engine::Catalog::AddResourceLocator(locator);
  loader.resList = locator;
  loader.init = true;
  auto* prefab = Engine::GameObject::CreateTemplate("Crate");
  loader.CreatePool(prefab);
  // The Ref lets the test ask later whether the pooled copy still exists, where a raw pointer
  // would dangle.
  Engine::Ref<Engine::GameObject> out(loader.LoadInPool(prefab, Engine::Vector3::zero, Engine::Quaternion::identity));
  loader.preloadAssetsMap["Crate"] = prefab;
  GameManager::Ins->Reload = true;
  Step(3);
  EXPECT_FALSE(loader.init);
  EXPECT_EQ(loader.resList, locator);  // kept until the next catalogue load replaces it
  EXPECT_TRUE(Engine::Catalog::ResourceLocators().empty());
  EXPECT_TRUE(loader.preloadAssetsMap.empty());
  EXPECT_EQ(loader.spawnPool().prefabs.Count(), 0);
  // Destroyed objects go at the end of a frame, so the copy is checked one frame after the pool
  // was emptied.
  Step();
  EXPECT_FALSE(out.alive());
}

TEST_F(ReloadTest, AReloadBeforeTheRoadStartedTearsNothingDown) {
  Engine::SceneManager::LoadScene("Main");
  // Ins is not set until the road takes its first step, so the manager has to be looked up by
  // type.
  auto* first = Engine::Object::FindObjectOfType<GameManager>();
  ASSERT_NE(first, nullptr);
  TimerManager::Add(10000, [](int) {});
  // The address is kept to show that this singleton survives: a teardown would be expected to
  // replace it.
  FileUtils* files = &FileUtils::Ins();
  first->Reload = true;
  Step(3);  // the reload routine looks at `started` two frames after the request
  EXPECT_FALSE(GameManagerTestPeer::Started());
  // The surviving timer shows that the teardown was skipped, since a full reload leaves no live
  // timers.
  EXPECT_EQ(TimerManager::Ins().liveTimers(), 1u);
  EXPECT_EQ(&FileUtils::Ins(), files);
  EXPECT_EQ(GameManager::Ins.get(), nullptr);
  Step(2);
  const auto managers = Engine::Object::FindObjectsOfType<GameManager>();
  ASSERT_EQ(managers.size(), 1u);
  // Skipping the teardown does not cancel the reload: the boot scene is loaded again and brings
  // its own manager.
  EXPECT_NE(managers.front(), first);
}

// Calls GameManager::InitRes() directly, without a boot, on folders that the tests fill
// themselves. The recorded digest in md5.txt decides whether the packaged archive is unpacked.
class InitResTest : public BootFixture {
 protected:
  std::string Md5Text() { return Read(writable + "/md5.txt"); }
  // The source folder lies under the fixture's root, outside the packaged folder, so the archive
  // is all that InitRes() finds there.
  void PackZip(const std::string& folder) {
    const std::string src = root.string() + "/" + folder;
    FileUtils::PackFiles(packaged + "/assetbundle.zip", src);
  }
};

TEST_F(InitResTest, UnpacksAChangedZipAndRecordsItsDigest) {
  Put(root.string() + "/bundles/a/catalog.json", "{}");
  PackZip("bundles");
  GameManager::InitRes();
  // The expected digest is computed from the packaged archive itself, so the test does not depend
  // on the exact bytes that PackFiles writes.
  const std::string digest = FileUtils::Ins().GetMd5HashFromFile(packaged + "/assetbundle.zip");
  EXPECT_EQ(Md5Text(), digest);
  EXPECT_TRUE(std::filesystem::exists(writable + "/assetbundle.zip"));
  EXPECT_TRUE(std::filesystem::exists(writable + "/assetbundle"));
}

TEST_F(InitResTest, AnUnchangedZipIsNeitherCopiedNorUnpacked) {
  Put(root.string() + "/bundles/a.txt", "a");
  PackZip("bundles");
  // This must follow PackZip(), because the recorded digest has to be that of the archive just
  // written. Both outputs being absent afterwards shows that the match skipped the copy as well as
  // the unpacking.
  Put(writable + "/md5.txt", FileUtils::Ins().GetMd5HashFromFile(packaged + "/assetbundle.zip"));
  GameManager::InitRes();
  EXPECT_FALSE(std::filesystem::exists(writable + "/assetbundle.zip"));
  EXPECT_FALSE(std::filesystem::exists(writable + "/assetbundle"));
}

TEST_F(InitResTest, WithoutAZipNothingIsWritten) {
  GameManager::InitRes();
  EXPECT_FALSE(std::filesystem::exists(writable + "/md5.txt"));
  EXPECT_FALSE(std::filesystem::exists(writable + "/assetbundle.zip"));
}

TEST_F(InitResTest, ADamagedZipLeavesNoDigestSoTheNextStartTriesAgain) {
  Put(packaged + "/assetbundle.zip", "this is not a zip archive");
  EXPECT_NO_THROW(GameManager::InitRes());
  // The digest is what marks an archive as done, so it may be written only after a successful
  // unpacking. Recording it earlier would make the next start take the damaged archive for an
  // unchanged one.
  EXPECT_FALSE(std::filesystem::exists(writable + "/md5.txt"));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Not a zip archive"));
}

}  // namespace

#include "assets/CheckUpdate.h"
#include "engine/ui/UIPackage.h"

namespace {

// A boot scene with the update checker: the update flow runs first and hands the rest of the
// road back through LoadLogic; the checker is gone once the road has ended.
class BootWithUpdateCheckerTest : public BootFixture {
 protected:
  void SetUp() override {
    BootFixture::SetUp();
    // Interface descriptions come from the test fixtures on disk. A missing file gives nullopt,
    // which stays distinct from a file that exists but is empty.
    Engine::UI::UIPackage::SetDescriptionLoader([](const std::string& name) -> std::optional<std::string> {
      std::ifstream in(std::string(VORN_TEST_FIXTURES) + "/assets/ui/" + name + "_wux.json", std::ios::binary);
      if (!in) return std::nullopt;
      return std::string(std::istreambuf_iterator<char>(in), {});
    });
    Put(packaged + "/scenes/Main.json", R"({"objects": [
      {"name": "Updater", "components": [{"type": "CheckUpdate"}]},
      {"name": "GameManager", "components": [
        {"type": "GameManager", "jsLogic": "templates/mainLogic.json", "checkUpdate": "Updater"}]}
    ]})");
  }
  void TearDown() override {
    // The loader and the packages are static state, so both are cleared here to keep them from
    // reaching later tests, before the base fixture takes down the rest.
    Engine::UI::UIPackage::RemoveAllPackages();
    Engine::UI::UIPackage::SetDescriptionLoader(nullptr);
    BootFixture::TearDown();
  }

  // A boot scene whose checkUpdate names no live checker: the boot stops with `message`.
  void ExpectCheckerRefused(const std::string& scene, const std::string& message) {
    Module("main", "exports.init = function () { console.log('scripts up'); };");
    // Overwrites the scene that SetUp wrote, so it has to come before Boot().
    Put(packaged + "/scenes/Main.json", scene);
    Boot(200);
    EXPECT_NE(GameManager::BootFailure().find(message), std::string::npos) << GameManager::BootFailure();
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, message));
    EXPECT_FALSE(log.Contains("scripts up"));
  }
};

TEST_F(BootWithUpdateCheckerTest, TheUpdateFlowRunsFirstAndTheCheckerGoesAtTheEnd) {
  Module("main", "exports.init = function () { console.log('scripts up'); };");
  Boot(200);
  ASSERT_TRUE(GameManager::BootFailure().empty()) << GameManager::BootFailure();
  ASSERT_GE(LineOf(log, "LoadLogic"), 0) << ::testing::PrintToString(log.Messages());
  EXPECT_LT(LineOf(log, "scripts up"), LineOf(log, "LoadLogic"));
  GameManager* gm = GameManager::Ins.get();
  ASSERT_NE(gm, nullptr);
  // With the checker the effect manager's handler stands first, the script host's second.
  JS::JsBehaviour* host = GameManagerTestPeer::MainLogic(*gm)->GetComponent<JS::JsBehaviour>();
  // The order is the reverse of a boot without the checker. Handlers run in this order each frame,
  // so the effect manager is updated ahead of the scripts here.
  EXPECT_TRUE(gm->UpdateOrder() == HubOrder({EffectManagerHandler(), ScriptHostHandler(host)}));
  Step();                                   // the checker's object is destroyed at the frame's end
  EXPECT_EQ(Engine::GameObject::Find("Updater"), nullptr);
  EXPECT_EQ(gm->Version(), "1.2.30");
}

// The checker fails on its way when the writable folder cannot be written: the boot ends with
// that reason instead of waiting for a call back that never comes.
TEST_F(BootWithUpdateCheckerTest, ACheckerThatFailsEndsTheBoot) {
  Module("main", "exports.init = function () { console.log('scripts up'); };");
  // A folder cannot be created beneath a plain file, whatever rights the process has, so the
  // checker's first write below this path is bound to fail.
  Put(writable + "/file", "a plain file where the folders should go");
  Engine::Application::SetPersistentDataPath(writable + "/file/data");
  Boot(200);
  EXPECT_NE(GameManager::BootFailure().find("the start-up road failed: "), std::string::npos) << GameManager::BootFailure();
  EXPECT_NE(GameManager::BootFailure().find("file/data"), std::string::npos) << GameManager::BootFailure();
  EXPECT_FALSE(log.Contains("scripts up"));
}

TEST_F(BootWithUpdateCheckerTest, ACheckerNamedButNotInTheSceneStopsTheBootWithItsName) {
  ExpectCheckerRefused(R"({"objects": [{"name": "GameManager", "components": [
      {"type": "GameManager", "jsLogic": "templates/mainLogic.json", "checkUpdate": "Updater"}]}]})",
                       "the boot scene's checkUpdate names \"Updater\", which is not in the scene");
}

// Here the name does resolve to an object, but that object has no components, so the message must
// differ from the one for a missing object.
TEST_F(BootWithUpdateCheckerTest, ACheckerNamedOnAnObjectWithoutOneStopsTheBootWithItsName) {
  ExpectCheckerRefused(R"({"objects": [{"name": "Updater"}, {"name": "GameManager", "components": [
      {"type": "GameManager", "jsLogic": "templates/mainLogic.json", "checkUpdate": "Updater"}]}]})",
                       "the boot scene's checkUpdate names \"Updater\", which holds no CheckUpdate");
}

TEST_F(BootWithUpdateCheckerTest, TheSceneSetsTheChannelBackgrounds) {
  // The scene has no GameManager, so the checker runs without the rest of the road. The "Test"
  // entry stands second on purpose: taking the first entry regardless of its name would show
  // "other_bg" and fail.
  Put(packaged + "/scenes/Main.json", R"({"objects": [
    {"name": "Updater", "components": [{"type": "CheckUpdate", "BgTextures": [
      {"name": "Other", "bg": ["other_bg"]},
      {"name": "Test", "bg": ["test_bg_a", "test_bg_b"]}]}]}
  ]})");
  Engine::SceneManager::LoadScene("Main");
  Step();
  auto* check = Engine::GameObject::Find("Updater")->GetComponent<CheckUpdate>();
  ASSERT_NE(check, nullptr);
  ASSERT_EQ(check->BgTextures.size(), 2u);
  EXPECT_EQ(check->BgTextures[1].bg, (std::vector<std::string>{"test_bg_a", "test_bg_b"}));
  // Asserted because the next line reaches through `update` to the background.
  ASSERT_TRUE(check->update);
  const std::string shown = check->update->m_bg->texture;
  // Either picture of the matching entry is accepted, so the test does not depend on which one is
  // picked.
  EXPECT_TRUE(shown == "test_bg_a" || shown == "test_bg_b") << shown;

  // Three malformed values: an object where a list belongs, an entry with "pictures" in place of
  // "bg", and a "bg" that is a plain string instead of a list.
  for (const char* field : {R"("BgTextures": {"name": "Test"})", R"("BgTextures": [{"name": "Test", "pictures": []}])",
                            R"("BgTextures": [{"bg": "one"}])"}) {
    SCOPED_TRACE(field);
    Put(packaged + "/scenes/Main.json",
        std::string(R"({"objects": [{"name": "Updater", "components": [{"type": "CheckUpdate", )") + field + "}]}]}");
    // Each round rewrites the same path, so without clearing the cache the loader could be handed
    // the text of an earlier scene.
    FileUtils::Ins().ClearCache();
    // A plain try block is used so that the message can be checked: it has to name the component
    // and the field, which is what leads a scene's author to the mistake.
    try {
      Engine::SceneManager::LoadScene("Main");
      ADD_FAILURE() << "the scene was read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("(CheckUpdate).BgTextures"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
