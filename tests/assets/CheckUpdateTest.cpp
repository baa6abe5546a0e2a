/*
 * Checks the boot scene's update checker through the view the player sees. Boot() creates the
 * component, gives it the fixture's hub, lets one frame pass and runs its StartUpdate routine;
 * later frames and button clicks move the status text, the page and the dialog until the finish
 * callback counts up. Whatever the check depends on, such as the network kind, is set before
 * Boot(), because the check begins there. The scene, the UI root and the UI packages are shared by
 * the whole process, so TearDown clears them after each test.
 */
#include <gtest/gtest.h>

#include "assets/CheckUpdate.h"
#include "assets/HotUpdateFixture.h"
#include "core/GameManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIPackage.h"
#include "engine/ui/UIRoot.h"

using VersionCtrl::Version;
namespace fs = std::filesystem;

namespace {

class CheckUpdateTest : public HotUpdateFixture {
 protected:
  void SetUp() override {
    HotUpdateFixture::SetUp();
    // Package descriptions come from JSON files among the test fixtures. An empty text is turned
    // into nullopt, so a missing file counts as no description and not as an empty one.
    Engine::UI::UIPackage::SetDescriptionLoader([](const std::string& name) -> std::optional<std::string> {
      const std::string text = TestSupport::ReadFile(std::string(VORN_TEST_FIXTURES) + "/assets/ui/" + name + "_wux.json");
      if (text.empty()) return std::nullopt;
      return text;
    });
    // This has to follow the base SetUp, and the language is fixed so that the tests can compare
    // English texts.
    Put(packaged + "/language/update.json", TestSupport::ReadFile(std::string(VORN_TEST_FIXTURES) + "/assets/update.json"));
    Storage::Ins()->language = "English";
    settings->DownloadUrl = "https://store.example/game";
  }

  void TearDown() override {
    // The scene goes before the UI root and the packages, and the failure test repeats these first
    // four calls in the same order before its second boot. The description loader is cleared only
    // here, because that second boot still needs it. The base fixture comes last.
    Engine::Reset();
    Engine::UI::UIRoot::Ins().Reset();
    Engine::UI::UIPackage::RemoveAllPackages();
    Engine::UI::UIPackage::RemoveAllExtensions();
    Engine::UI::UIPackage::SetDescriptionLoader(nullptr);
    HotUpdateFixture::TearDown();
  }

  // The boot scene's update checker, started as the boot object starts it.
  void Boot() {
    auto* go = Engine::GameObject::Create("Main");
    check = go->AddComponent<CheckUpdate>();
    // The hub is set before the first frame and before the routine, so that hub.Count() in the
    // tests counts what this checker subscribes.
    check->updateHub = &hub;
    Frame();
    check->StartRoutine(check->StartUpdate([this] { ++finished; }));
  }

  bool RunUntilFinished() { return RunUntil([&] { return finished > 0; }); }
  std::string Status() const { return check->update->m_tips->text; }
  int Page() const { return check->update->m_state->selectedIndex(); }
  // Null until a dialog has been made, so the tests ask for the pointer before they read its
  // fields.
  std::shared_ptr<UpdateForHot::UIDialog> Dialog() const { return check->dialog->ui; }

  // A version 1.2.upd whose history is just itself, with one package: WithPackage(4) gives 1.2.4
  // with release/x.js.
  Version WithPackage(std::uint32_t upd) {
    Version s = Record(1, 2, upd, {"1.2." + std::to_string(upd)});
    s.assets[s.his->front()] = Publish(s.his->front(), "p.zip", {{"release/x.js", "x"}});
    return s;
  }

  CheckUpdate* check = nullptr;
  int finished = 0;
};

TEST_F(CheckUpdateTest, TheViewIsBuiltWithItsTextsAndTheDesignResolution) {
  Boot();
  auto& root = Engine::UI::UIRoot::Ins();
  EXPECT_EQ(root.designWidth, 1080);
  EXPECT_EQ(root.designHeight, 1920);
  EXPECT_EQ(check->update->parent(), &root);
  EXPECT_EQ(check->update->m_btnEnter->title, "Enter");
  EXPECT_EQ(check->update->m_btnUpdate->title, "Update");
  EXPECT_EQ(check->update->m_list->m_title->text, "Rewards");
  EXPECT_EQ(Status(), "Initializing");
  // While the check runs the bar climbs one step per frame.
  server.SetFault(kVersionPath, {.delayMs = 3000});
  // The bar is compared with its own earlier value because Boot() has already let frames pass. The
  // delayed answer keeps the check running, so two frames add exactly 2.
  const double before = check->update->m_bar->value;
  Frame();
  Frame();
  EXPECT_EQ(check->update->m_bar->value, before + 2);
}

TEST_F(CheckUpdateTest, UpToDateEntersTheGame) {
  Serve(Record(1, 2, 3, {}));
  Boot();
  ASSERT_TRUE(RunUntilFinished());
  EXPECT_EQ(Status(), "Loading");
  EXPECT_GE(check->update->m_bar->value, 100);
  EXPECT_EQ(check->Version(), "1.2.3");
}

TEST_F(CheckUpdateTest, OverALocalNetworkTheDownloadStartsAtOnce) {
  Serve(WithPackage(4));
  Boot();
  std::vector<std::string> statuses;
  // The condition is asked over and over while frames run, so it doubles as a recorder: it notes
  // each change of the text and catches "Done", which "Loading" has replaced by the time the flow
  // finishes.
  ASSERT_TRUE(RunUntil([&] {
    if (statuses.empty() || statuses.back() != Status()) statuses.push_back(Status());
    return finished > 0;
  }));
  // The size belongs to the question put to the player, and over a local network that question is
  // never asked.
  EXPECT_EQ(check->update->m_size->text, "");
  EXPECT_EQ(Page(), static_cast<int>(UpdateState::Finish));
  EXPECT_NE(std::find(statuses.begin(), statuses.end(), "Done"), statuses.end());
  EXPECT_EQ(statuses.back(), "Loading");
  EXPECT_EQ(FileUtils::Ins().getFullPath("release/x.js"), update + "1.2.4/release/x.js");
}

TEST_F(CheckUpdateTest, OverCarrierDataThePlayerIsAskedAndSeesTheNotice) {
  Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  Version s = WithPackage(5);
  // The tips hold one text per language, and the English player sees the third.
  s.update.tips = std::vector<std::string>{"新", "新", "New levels"};
  // Each reward is a type and a count: {1, 100} shows "x100" on type page 1, while type 7 has no
  // page and falls back to page 0.
  s.update.rewards = std::vector<VersionCtrl::IReward>{{1, 100}, {7, 5}};
  Serve(s);
  Boot();
  ASSERT_TRUE(RunUntil([&] { return Page() == static_cast<int>(UpdateState::NoWifi); }));
  // Ten idle frames show that nothing is fetched until the player presses the update button.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(DownloadMgr::I().Idle());
  // The shift by 10 divides the bytes by 1024 and drops the rest, so the text names whole
  // kilobytes.
  EXPECT_EQ(check->update->m_size->text, "Found an update of " + std::to_string(s.assets["1.2.5"].size >> 10) + " KB");
  EXPECT_EQ(check->update->m_desc->title, "New levels");
  EXPECT_EQ(check->update->m_title->text, "News(1.2.5)");
  EXPECT_EQ(check->update->m_notice->selectedIndex(), 1);
  EXPECT_EQ(check->update->m_reward->selectedIndex(), 1);
  auto& list = *check->update->m_list->m_list;
  // Shown twice (the question and the page), still one entry per reward.
  ASSERT_EQ(list.numChildren(), 2);
  auto first = std::dynamic_pointer_cast<UpdateForHot::RewardItem>(list.children()[0]);
  auto second = std::dynamic_pointer_cast<UpdateForHot::RewardItem>(list.children()[1]);
  EXPECT_EQ(first->title, "x100");
  EXPECT_EQ(first->m_type->selectedIndex(), 1);
  EXPECT_EQ(second->m_type->selectedIndex(), 0);  // no page 7

  check->update->m_btnUpdate->Click();
  ASSERT_TRUE(RunUntil([&] { return Page() == static_cast<int>(UpdateState::Finish); }));
  // Enough frames for the game to be entered if nothing held it back. A notice on the page makes
  // the flow wait for the player.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(finished, 0);  // the notice waits for the enter button
  check->update->m_btnEnter->Click();
  ASSERT_TRUE(RunUntilFinished());
}

// Both buttons of the failure dialog the checker shows: OK quits, cancel only closes it.
TEST_F(CheckUpdateTest, AFailureShowsTheDialogWhoseOkQuits) {
  // Cancel goes first because it must leave the quit flag unset; OK, which sets it, comes last.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "cancel");
    if (ok) {  // a fresh boot for the second button
      Engine::Reset();
      Engine::UI::UIRoot::Ins().Reset();
      Engine::UI::UIPackage::RemoveAllPackages();
      Engine::UI::UIPackage::RemoveAllExtensions();
    }
    Boot();  // no version file served
    // The dialog pointer is tested before its visibility, since no dialog exists until the failed
    // version request has been answered.
    ASSERT_TRUE(RunUntil([&] { return Dialog() && Dialog()->visible; }));
    EXPECT_EQ(Page(), static_cast<int>(UpdateState::NoWifi));
    EXPECT_EQ(Dialog()->m_desc->text, "Update failed");
    EXPECT_EQ(Dialog()->m_title->text, "Notice");
    EXPECT_EQ(Dialog()->m_btnOk->title, "OK");
    EXPECT_EQ(check->update->m_bar->value, 0);
    // Nothing is planned, so the page's update button starts nothing.
    check->update->m_btnUpdate->Click();
    // No subscriber means that the click did not start a download.
    EXPECT_EQ(hub.Count(), 0u);
    EXPECT_FALSE(Engine::Application::quitRequested());
    (ok ? Dialog()->m_btnOk : Dialog()->m_btnCancel)->Click();
    EXPECT_FALSE(Dialog()->visible);
    EXPECT_EQ(Engine::Application::quitRequested(), ok);
    EXPECT_EQ(finished, 0);
  }
}

TEST_F(CheckUpdateTest, WithoutNetworkEitherButtonTriesAgain) {
  Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
  Serve(Record(1, 2, 3, {}));
  Boot();
  // The dialog is there straight after Boot() with no further frames, and the server has seen no
  // request.
  ASSERT_TRUE(Dialog());
  EXPECT_EQ(Dialog()->m_desc->text, "No network");
  EXPECT_EQ(server.Hits().size(), 0u);
  // The network has to be back before the click, because the click starts the new attempt at once.
  // Cancel tries again here, while in the failure dialog it only closes.
  Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  Dialog()->m_btnCancel->Click();
  ASSERT_TRUE(RunUntilFinished());
}

TEST_F(CheckUpdateTest, ANewBigVersionLeadsToTheStore) {
  Version s = Record(1, 2, 3, {});
  // The version numbers equal the packaged 1.2.3, so the big version alone leads to this page, and
  // the title shows it in place of 1.2.3.
  s.big = "2.0.0";
  s.update.tips = std::vector<std::string>{"a", "b", "Get 2.0"};
  Serve(s);
  Boot();
  ASSERT_TRUE(RunUntil([&] { return Page() == static_cast<int>(UpdateState::NewVersion); }));
  EXPECT_EQ(check->update->m_title->text, "News(2.0.0)");
  // Here the update button opens a dialog instead of a download, and only its OK opens the store
  // address.
  check->update->m_btnUpdate->Click();
  ASSERT_TRUE(Dialog());
  EXPECT_EQ(Dialog()->m_desc->text, "Please get the new version");
  Dialog()->m_btnOk->Click();
  EXPECT_EQ(Engine::Application::openedURLs(), std::vector<std::string>{"https://store.example/game"});
  // Going to the store must not let the player into the old game, so the finish callback stays
  // silent.
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(finished, 0);
}

TEST_F(CheckUpdateTest, HotUpdateSwitchedOffEntersAtOnceWithoutUpdateFolders) {
  settings->EnableHotUpdate = false;
  // A path left from an earlier update must be dropped, or files of that update would still be
  // found with hot update switched off.
  Storage::Ins()->SearchPaths = {"1.2.9"};
  Boot();
  ASSERT_TRUE(RunUntilFinished());
  EXPECT_TRUE(Storage::Ins()->SearchPaths.empty());
  EXPECT_EQ(server.Hits().size(), 0u);
}

TEST_F(CheckUpdateTest, LanguageLookup) {
  Boot();
  struct Case {
    const char* language;
    const char* key;
    const char* shown;
  };
  Put(packaged + "/language/indexes.json",
      R"(["ChineseSimplified","ChineseTraditional","English","Arabic","Korean","Vietnamese"])");
  // An unknown key is shown as itself. "Chinese" gets the simplified text, and a language missing
  // from the index list, such as Klingon, gets the English one. Vietnamese is in the list, yet
  // "enter" still shows the English text and "two" shows "first".
  const Case cases[] = {
      {"English", "missing key", "missing key"},
      {"English", "enter", "Enter"},
      {"Chinese", "enter", "进入"},
      {"ChineseTraditional", "enter", "進入"},
      {"Klingon", "enter", "Enter"},
      {"Vietnamese", "two", "first"},
      {"Vietnamese", "enter", "Enter"},
  };
  for (const auto& c : cases) {
    // The index list is kept after its first reading, so it is dropped here to make each lookup
    // start afresh, with the file written above.
    check->languageIndexes.reset();
    Storage::Ins()->language = c.language;
    EXPECT_EQ(check->getValue(c.key), c.shown) << c.language << " " << c.key;
  }
  // The newest accepted version's copy wins over the packaged one.
  Put(update + "project.bin", Record(1, 2, 5, {"1.2.4", "1.2.5"}).ToJson());
  // Both versions have a copy of the texts; the accepted record lists 1.2.5 last, and its folder
  // wins over 1.2.4.
  Put(update + "1.2.5/language/update.json", R"({"enter": ["a", "b", "Go"]})");
  Put(update + "1.2.4/language/update.json", R"({"enter": ["a", "b", "Older"]})");
  EXPECT_EQ(*CheckUpdate::getJson("update.json"), R"({"enter": ["a", "b", "Go"]})");
}

TEST_F(CheckUpdateTest, ProgressAndSizeTexts) {
  Boot();
  // 524288 of 2097152 bytes is a quarter, so the bar aims at 25. The same numbers are 512 KB and
  // 2048 KB, and the second is shown as 2MB.
  check->UpdateProgress(524288, 2097152);
  EXPECT_FLOAT_EQ(check->targetBar, 25);
  EXPECT_EQ(Status(), "Downloading 512KB / 2MB");
  // A total of zero must give 0 percent, not the result of dividing zero by zero.
  check->UpdateProgress(0, 0);
  EXPECT_FLOAT_EQ(check->targetBar, 0);
  EXPECT_EQ(Status(), "Downloading 0KB / 0KB");

  // Over a local network the size text would stay empty, so the question needs carrier data.
  Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  // The size is passed in kilobytes: 5000000 >> 10 is 4882, about 4.8 MB, shown rounded as 5 MB.
  // 500000 >> 10 is 488, below one megabyte, so it stays in KB.
  check->NeedUpdate(static_cast<float>(5000000u >> 10));
  EXPECT_EQ(check->update->m_size->text, "Found an update of 5 MB");
  check->NeedUpdate(static_cast<float>(500000u >> 10));
  EXPECT_EQ(check->update->m_size->text, "Found an update of 488 KB");

  // Doubled braces stand for one literal brace, so the text reads as "{", the argument and "}". An
  // index without an argument, an unclosed or lone brace and a name in place of a number are
  // refused with an exception.
  EXPECT_EQ(CheckUpdate::Format("{{{0}}}", "x"), "{x}");
  for (const char* bad : {"{1}", "{0", "}", "{a}"}) EXPECT_THROW(CheckUpdate::Format(bad, "x"), std::invalid_argument) << bad;
}

TEST_F(CheckUpdateTest, UnpackingMovesTheBarBackToZeroAndSaysDone) {
  Boot();
  check->update->m_bar->value = 80;
  // Unzip(0) sets the bar itself back to 0 at once, while Unzip(100) is checked through the target
  // the bar moves towards.
  check->Unzip(0);
  EXPECT_EQ(check->update->m_bar->value, 0);
  EXPECT_EQ(Status(), "Unpacking");
  check->Unzip(100);
  EXPECT_EQ(Status(), "Done");
  EXPECT_FLOAT_EQ(check->targetBar, 100);
  // From another thread the view changes only on the main thread.
  std::thread([&] { check->Unzip(0); }).join();
  // The thread has been joined, so its call is over, but the text has not changed yet; the next
  // frame applies it.
  EXPECT_EQ(Status(), "Done");
  Frame();
  EXPECT_EQ(Status(), "Unpacking");
}

// The game's version while the update checker stands: a packaged build newer than the accepted
// update wins over it, else the checker's accepted version; without a checker (the road has
// ended) it is the settings' version.
TEST_F(CheckUpdateTest, TheGameVersionWeighsThePackagedBuildAgainstTheAcceptedUpdate) {
  struct Case {
    std::uint32_t main, sub, upd;         // the settings record
    std::optional<Version> accepted;      // the checker's, if any
    bool withChecker;
    const char* version;
  };
  const auto record = [](std::uint32_t m, std::uint32_t s, std::uint32_t u) {
    Version v;
    v.mainVersion = m;
    v.subVersion = s;
    v.updateVersion = u;
    return v;
  };
  // Main counts before sub and sub before update, so 1.3.0 beats 1.2.9 and 2.0.0 beats 1.9.9. The
  // last case has the same numbers as the second but no checker, so the answer is 1.2.3 and not
  // 1.2.4.
  const Case cases[] = {
      {1, 3, 0, record(1, 2, 9), true, "1.3.0"},
      {1, 2, 3, record(1, 2, 4), true, "1.2.4"},
      {1, 2, 4, record(1, 2, 4), true, "1.2.4"},
      {2, 0, 0, record(1, 9, 9), true, "2.0.0"},
      {1, 2, 3, std::nullopt, true, "1.2.3"},  // nothing accepted yet
      {1, 2, 3, record(1, 2, 4), false, "1.2.3"},
  };
  auto* gm = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  auto* checker = Engine::GameObject::Create("Updater")->AddComponent<CheckUpdate>();
  // No boot runs here. The checker gets its manager by hand, and each case then writes the
  // accepted record straight into it.
  checker->assetMgr = std::make_shared<VersionCtrl::AssetsMgr>(packaged + "/project.bin", settings->ResUrl);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    settings->MainVersion = c.main;
    settings->SubVersion = c.sub;
    settings->UpdateVersion = c.upd;
    checker->assetMgr->localProject = c.accepted;
    gm->checkUpdate = c.withChecker ? checker : nullptr;
    EXPECT_EQ(gm->Version(), c.version);
  }
}

}  // namespace
