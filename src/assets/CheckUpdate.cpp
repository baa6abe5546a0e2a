/*
 * Drives the boot screen of the hot update: it builds the view, runs a VersionCtrl::AssetsMgr and
 * turns the states that one reports into pages, texts and bar positions. Start creates the view
 * that StartUpdate writes to, so it must come first; StartUpdate then hooks OnReport to the
 * engine, and OnReport branches into download, unpacking, failure or game entry. Handlers share
 * targetBar, barSpeed and checkUpdate, and LateUpdate moves the bar from them frame by frame. Game
 * entry goes through InitGame, whose routine waits for a full bar before it calls the callback
 * given to StartUpdate.
 */
#include "assets/CheckUpdate.h"

#include "engine/core/BoundedJson.h"
#include "engine/scene/ComponentRegistry.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/GameConfig.h"
#include "core/VornSettings.h"
#include "engine/app/Application.h"
#include "engine/core/MainThread.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/task/MainThreadQueue.h"
#include "engine/task/TaskWaits.h"
#include "engine/ui/UIPackage.h"
#include "engine/ui/UIRoot.h"
#include "foundation/FileUtils.h"
#include "assets/Storage.h"

using Engine::NetworkReachability;
using VersionCtrl::State;

namespace {

constexpr const char* kPackage = "UpdateForHot";
// Position of English in DefaultLanguages; text lists are indexed in the same order, so a
// reordering there must change this too.
constexpr int kFallbackLanguage = 2;

const std::vector<std::string>& DefaultLanguages() {
  static const std::vector<std::string> names = {"ChineseSimplified", "ChineseTraditional", "English", "Arabic",
                                                 "Korean", "Vietnamese", "Russian", "Portuguese",
                                                 "French", "Spanish", "German"};
  return names;
}

// The cast drops the fraction, so callers round with ceil or nearbyint first.
std::string Whole(double x) { return std::to_string(static_cast<long long>(x)); }

// Whole numbers rounded to the nearest, halves to the even neighbour.
std::string Rounded(double x) { return Whole(std::nearbyint(x)); }

// The unit is chosen before rounding: 1023.6 gives "1024KB", while 1536 gives 1.5 and so "2MB".
std::string ProgressSize(double kb) { return kb < 1024 ? Rounded(kb) + "KB" : Rounded(kb / 1024) + "MB"; }

NetworkReachability Reachability() { return Engine::Application::internetReachability(); }

}  // namespace

// Copies only the placed settings. The engine, view and dialog are left out, so a clone makes its
// own in Start and StartUpdate; the dialog in particular is built with a pointer to its owner.
CheckUpdate::CheckUpdate(const CheckUpdate& other)
    : Cloneable(other), BgTextures(other.BgTextures), barSpeed(other.barSpeed), updateHub(other.updateHub) {}

// The package and its bindings must be in place before Start creates the view from them.
void CheckUpdate::Awake() {
  Engine::UI::UIPackage::AddPackage(kPackage);
  UpdateForHot::UpdateForHotBinder::BindAll();
}

void CheckUpdate::Start() {
  update = UpdateForHot::UIUpdate::CreateInstance();
  auto& root = Engine::UI::UIRoot::Ins();
  root.SetContentScaleFactor(1080, 1920, Engine::UI::ScreenMatchMode::MatchWidthOrHeight);
  root.AddChild(update);
  update->MakeFullScreen();
  ShowUI();
}

void CheckUpdate::LateUpdate() {
  if (!update) return;
  const double value = BarValue();
  // During the version check the bar creeps towards 100 whatever targetBar says; afterwards it
  // climbs only to targetBar. It never moves backwards here, so handlers that restart progress
  // call SetBar(0) themselves.
  if ((checkUpdate && value < 100) || (!checkUpdate && value < targetBar)) SetBar(value + barSpeed);
}

void CheckUpdate::OnDestroy() {
  // The listener captures this component, so it is cut off before the view it writes to is
  // disposed of.
  if (assetMgr) assetMgr->OnUpdate = nullptr;
  if (update) update->Dispose();
  Engine::UI::UIPackage::RemovePackage(kPackage);
}

void CheckUpdate::SetBar(double value) { update->m_bar->value = value; }
double CheckUpdate::BarValue() const { return update->m_bar->value; }
void CheckUpdate::SetStatus(const std::string& text) {
  if (descText) descText->text = text;
}

std::optional<std::string> CheckUpdate::Version() const {
  if (!assetMgr) return std::nullopt;
  return assetMgr->LocalVersion();
}

std::optional<VersionNumber> CheckUpdate::version() const {
  if (!assetMgr) return std::nullopt;
  return assetMgr->version();
}

void CheckUpdate::ShowUI() {
  auto settings = VornSettings::Ins();
  const std::string channel = settings ? settings->Channel : "";
  for (const auto& entry : BgTextures) {
    // The first entry with the channel's name decides, even when it has no pictures; the view then
    // keeps its own background.
    if (entry.name != channel) continue;
    if (!entry.bg.empty()) {
      const auto& picture = entry.bg[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(entry.bg.size())))];
      if (!picture.empty()) update->m_bg->texture = picture;
    }
    break;
  }
  // SetStatus does nothing until this is set, so it precedes the first status text below.
  descText = update->m_tips;
  dialog = std::make_shared<UpdateDialog>(this);
  if (auto json = getJson("update.json"); json && !json->empty()) {
    // A parse failure leaves the table as it was; getValue then returns the keys themselves, and
    // the screen still comes up.
    try {
      language = Engine::BoundedJson::Parse(*json).get<std::map<std::string, std::vector<std::string>>>();
    } catch (const std::exception&) {
      Engine::Log::Error("language.json effor");
    }
  }
  SetStatus(getValue("Initializing"));
  update->m_btnEnter->title = getValue("enter");
  update->m_btnUpdate->title = getValue("update");
  update->m_list->m_title->text = getValue("RewardTips");
}

std::optional<std::string> CheckUpdate::getJson(const std::string& file) {
  FileUtils& files = FileUtils::Ins();
  const std::string storage = GameConfig::Ins()->StoragePath();
  std::optional<std::string> text;
  if (auto rec = VersionCtrl::Version::FromUrl(storage + "/project.bin"); rec && rec->his) {
    // Installed folders are searched from the last entry of his to the first, so with {"1.0",
    // "1.1"} the file under 1.1 wins.
    for (auto it = rec->his->rbegin(); it != rec->his->rend(); ++it) {
      const std::string path = storage + "/" + *it + "/language/" + file;
      if (files.isFileExist(path)) {
        text = files.getString(path);
        break;
      }
    }
  }
  // Falls back to the search paths when no installed folder has the file. An empty installed file
  // also ends up here, because the loop stops at the first file that exists.
  if (!text || text->empty()) {
    const std::string found = files.getFullPath("language/" + file);
    text = found.empty() ? std::nullopt : files.getString(found);
  }
  return text;
}

std::int32_t CheckUpdate::getLanguage() {
  // The list is read once and kept. A JSON null is the exception: it returns the fallback without
  // storing anything, so the next call reads the file again.
  if (!languageIndexes) {
    auto json = getJson("indexes.json");
    if (json && !json->empty()) {
      try {
        auto parsed = Engine::BoundedJson::Parse(*json);
        if (parsed.is_null()) return kFallbackLanguage;
        languageIndexes = parsed.get<std::vector<std::string>>();
      } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
        languageIndexes = DefaultLanguages();
      }
    } else {
      languageIndexes = DefaultLanguages();
    }
  }
  std::string name = Storage::Ins()->language;
  // The plain name is not in the default list, so it is mapped to the simplified entry before the
  // search.
  if (name == "Chinese") name = "ChineseSimplified";
  for (size_t i = 0; i < languageIndexes->size(); ++i)
    if ((*languageIndexes)[i] == name) return static_cast<std::int32_t>(i);
  return kFallbackLanguage;
}

std::string CheckUpdate::getValue(const std::string& key) {
  auto it = language.find(key);
  if (it == language.end()) return key;
  const auto& texts = it->second;
  const auto i = static_cast<size_t>(getLanguage());
  // Picks the text by language index, then English, then the first one, then the key. With index
  // 4, three texts give texts[2] and two texts give texts[0].
  if (i < texts.size()) return texts[i];
  if (texts.size() >= 3) return texts[kFallbackLanguage];
  if (texts.empty()) return key;
  return texts[0];
}

// Supports only {0} and the doubled braces: "Find {0} {{new}}" with "2 MB" gives "Find 2 MB
// {new}". Any other brace throws std::invalid_argument, so a malformed translation raises an error
// in the caller.
std::string CheckUpdate::Format(const std::string& format, const std::string& arg0) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '{') {
      if (i + 1 < format.size() && format[i + 1] == '{') {
        out += '{';
        ++i;
        continue;
      }
      const size_t close = format.find('}', i);
      if (close == std::string::npos || format.substr(i + 1, close - i - 1) != "0")
        throw std::invalid_argument("not a valid format text: " + format);
      out += arg0;
      i = close;
    } else if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      throw std::invalid_argument("not a valid format text: " + format);
    } else {
      out += c;
    }
  }
  return out;
}

Engine::Routine CheckUpdate::StartUpdate(std::function<void()> callback) {
  auto settings = VornSettings::Ins();
  // A retry after a network error comes through here again and keeps the existing engine.
  if (!assetMgr) {
    assetMgr = std::make_shared<VersionCtrl::AssetsMgr>(Engine::Application::streamingAssetsPath() + "/project.bin",
                                                        settings ? settings->ResUrl : "");
    assetMgr->updateHub = updateHub;
  }
  onFinish = std::move(callback);
  if (!settings || !settings->EnableHotUpdate) {
    SetBar(0);
    // With hot update off, stored search paths are emptied and saved before the search path is set
    // up again, so folders recorded there by earlier updates no longer apply.
    Storage::Ins()->SearchPaths.clear();
    Storage::Save();
    Storage::Ins()->InitSearchPath();
    InitGame();
    co_return;
  }
  if (Reachability() == NetworkReachability::NotReachable) {
    ShowNetError();
    co_return;
  }
  // Hooked up before the first Update call, so no report of this run is missed.
  assetMgr->OnUpdate = [this](VersionCtrl::AssetsMgr& mgr) { OnReport(mgr); };
  SetBar(0);
  SetStatus(getValue("Initializing"));
  checkUpdate = true;
  co_await Engine::NextFrame{};
  assetMgr->Update(State::DownloadVersion);
}

void CheckUpdate::OnReport(VersionCtrl::AssetsMgr& mgr) {
  switch (mgr.state.load()) {
    case State::FailToUpdate:
      checkUpdate = false;
      SetBar(0);
      Engine::Log::Info("FailToUpdate");
      FailToUpdate();
      break;
    case State::NeedUpdate:
      // Ending the check phase makes LateUpdate follow targetBar again instead of running on to
      // 100.
      checkUpdate = false;
      // The shift turns bytes into whole kilobytes, the unit NeedUpdate expects: 1536000 becomes
      // 1500, shown as "2 MB".
      NeedUpdate(static_cast<float>(mgr.FileSize() >> 10));
      break;
    case State::Updating:
      checkUpdate = false;
      UpdateProgress(static_cast<float>(mgr.DownloadSize()), static_cast<float>(mgr.FileSize()));
      break;
    case State::UpToData:
      targetBar = 100;
      barSpeed = 1;
      checkUpdate = false;
      InitGame();
      break;
    case State::NewBigVersion:
      SetState(UpdateState::NewVersion);
      break;
    case State::UpdateSuccess:
      checkUpdate = false;
      Engine::Log::Info("UpdateSuccess");
      SetState(UpdateState::Finish);
      break;
    case State::UnZip:
      checkUpdate = false;
      Unzip(mgr.zipProgressMax);
      break;
    default:
      break;
  }
}

void CheckUpdate::NeedUpdate(float size) {
  // Opening the notice here also decides the end of the update: SetState(Finish) waits for the
  // enter button when the notice is open.
  showUpdateLog(false);
  const std::string text = size < 1024 ? Whole(std::ceil(size)) + " KB" : Whole(std::ceil(size / 1024)) + " MB";
  // A local network starts the download at once; on mobile data the size is shown and the update
  // button has to be pressed.
  switch (Reachability()) {
    case NetworkReachability::ReachableViaLocalAreaNetwork:
      Engine::Log::Info("Wifi conecting");
      update->m_size->text = "";
      OnStartDownload();
      break;
    case NetworkReachability::ReachableViaCarrierDataNetwork:
      Engine::Log::Info("数据流量连接中");
      setDownloadSizeTips(text);
      break;
    case NetworkReachability::NotReachable:
      ShowNetError();
      Engine::Log::Info("NetworkReachability.NotReachable");
      break;
  }
}

void CheckUpdate::setDownloadSizeTips(const std::string& num) {
  update->m_size->text = Format(getValue("Find"), num);
  SetState(UpdateState::NoWifi);
}

void CheckUpdate::OnStartDownload() {
  // The update button also sits behind the failure dialog, where nothing may be planned.
  if (!assetMgr || !assetMgr->HasPlannedDownload()) {
    Engine::Log::Warning("no download is planned");
    return;
  }
  // The page changes before the engine is told to start, so a page set by a report during that
  // call is not overwritten.
  SetState(UpdateState::Downloading);
  assetMgr->Update(State::StartDownload);
  SetBar(0);
}

void CheckUpdate::UpdateProgress(float DownloadSize, float FileSize) {
  const double d = DownloadSize / 1024.0;
  const double f = FileSize / 1024.0;
  // For 512000 of 2048000 bytes this is 500 / 2000 * 100 = 25, with the text "500KB / 2MB". A zero
  // total gives 0 instead of a division by zero.
  targetBar = f > 0 ? static_cast<float>(d / f * 100) : 0;
  ShowDescText("", ProgressSize(d) + " / " + ProgressSize(f));
}

void CheckUpdate::ShowDescText(const std::string&, const std::string& progress) {
  SetStatus(getValue("downloading") + progress);
  // Overrides the progress text while the network is gone; the next progress report with a
  // connection brings it back.
  if (Reachability() == NetworkReachability::NotReachable) SetStatus(getValue("netReconnect"));
}

void CheckUpdate::Unzip(std::int32_t val) {
  // The posted job may run after this component is destroyed. It holds only a weak reference and
  // tests it before touching any member.
  std::weak_ptr<int> alive = alive_;
  auto apply = [this, alive, val] {
    if (alive.expired() || !update) return;
    // Zero marks the start of unpacking and resets the bar, which the download may have left high;
    // later values only raise the target, and 100 or more switches the text.
    if (val == 0) {
      SetBar(0);
      SetStatus(getValue("unzip"));
    }
    targetBar = static_cast<float>(val);
    if (val >= 100) SetStatus(getValue("finish"));
  };
  if (Engine::IsMainThread()) {
    apply();
  } else {
    Engine::MainThreadQueue::Post(apply);
  }
}

void CheckUpdate::SetState(UpdateState value) {
  _state = value;
  // The enum value is used directly as the page index, so the order of UpdateState must match the
  // pages of the view's state controller.
  update->m_state->SetSelectedIndex(static_cast<int>(value));
  switch (value) {
    case UpdateState::NewVersion:
      showUpdateLog(true);
      update->m_btnUpdate->SetClick([this] {
        dialog->Show(getValue("goto"), [] {
          auto settings = VornSettings::Ins();
          Engine::Application::OpenURL(settings ? settings->DownloadUrl : "");
        });
      });
      break;
    case UpdateState::NoWifi:
      update->m_btnUpdate->SetClick([this] { OnStartDownload(); });
      showUpdateLog(false);
      break;
    case UpdateState::Finish:
      // Page 1 means showUpdateLog has opened the notice. The player then enters by button and has
      // time to read it; without a notice the game starts straight away.
      if (update->m_notice->selectedIndex() != 1) {
        InitGame();
      } else {
        update->m_btnEnter->SetClick([this] { InitGame(); });
      }
      break;
    case UpdateState::Downloading:
      break;
  }
}

void CheckUpdate::showUpdateLog(bool big) {
  if (!assetMgr || !assetMgr->serverVersion) return;
  const auto& s = *assetMgr->serverVersion;
  if (!s.update.tips || s.update.tips->empty()) return;
  const auto& tips = *s.update.tips;
  const auto i = static_cast<size_t>(getLanguage());
  std::string t = i < tips.size() ? tips[i] : "";
  // An absent or empty tip falls back to English when there are at least three, else to the first.
  // If that is empty too, no notice opens.
  if (t.empty()) t = tips.size() >= 3 ? tips[kFallbackLanguage] : tips[0];
  if (t.empty()) return;
  update->m_desc->title = t;
  update->m_notice->SetSelectedIndex(1);
  const std::string v = big && !s.big.empty() ? s.big : s.DisplayVersion();
  update->m_title->text = getValue("notice") + "(" + v + ")";
  if (!s.update.rewards || s.update.rewards->empty()) return;
  update->m_reward->SetSelectedIndex(1);
  auto& list = *update->m_list->m_list;
  // This method can run more than once per update, so old rows go back to the pool first and
  // rewards are not listed twice.
  list.RemoveChildrenToPool();
  for (const auto& reward : *s.update.rewards) {
    auto entry = std::dynamic_pointer_cast<UpdateForHot::RewardItem>(list.AddItemFromPool());
    if (!entry) continue;
    // A reward type without a page of its own is shown with page 0, and its amount still appears.
    try {
      entry->m_type->SetSelectedIndex(reward.type);
    } catch (const std::out_of_range&) {
      entry->m_type->SetSelectedIndex(0);
    }
    entry->title = "x" + std::to_string(reward.num);
  }
}

void CheckUpdate::ShowNetError() {
  SetState(UpdateState::NoWifi);
  // Both dialog callbacks restart the whole routine with the same finish callback, so a retry
  // still leads into the game.
  auto again = [this] { StartRoutine(StartUpdate(onFinish)); };
  dialog->Show(getValue("netFail"), again, again);
}

void CheckUpdate::FailToUpdate() {
  SetState(UpdateState::NoWifi);
  dialog->Show(getValue("fail"), [] { Engine::Application::Quit(); });
}

void CheckUpdate::OnCancel() { Engine::Application::Quit(); }

// A routine of this component: it ends with the component, so it never outlives the view.
void CheckUpdate::InitGame() { StartRoutine(EnterGame()); }

Engine::Routine CheckUpdate::EnterGame() {
  targetBar = 100;
  co_await Engine::WaitForSeconds{0.5f};
  barSpeed = 2;
  // LateUpdate does the filling: from 60 at speed 2 it takes 20 frames. Without a view the bar
  // cannot move, so the wait ends at once.
  co_await Engine::WaitUntil{[this] { return !update || BarValue() >= targetBar; }};
  SetStatus(getValue("Loading"));
  if (onFinish) onFinish();
}

namespace {

// One channel's pictures as the boot scene gives them: {"name": channel, "bg": [picture, ...]}.
BgTexture ReadBgTexture(const nlohmann::json& value, std::size_t index) {
  // Prefix that locates the faulty entry: a bad picture list in the second one reads "[1].bg:
  // expected a list of picture names".
  const std::string at = "[" + std::to_string(index) + "]";
  if (!value.is_object()) throw std::invalid_argument(at + ": expected {\"name\": ..., \"bg\": [...]}");
  BgTexture entry;
  // Neither field is required; an entry without "bg" simply has no pictures.
  for (const auto& [key, field] : value.items()) {
    if (key == "name") {
      if (!field.is_string()) throw std::invalid_argument(at + ".name: expected the channel's name as text");
      entry.name = field.get<std::string>();
    } else if (key == "bg") {
      if (!field.is_array()) throw std::invalid_argument(at + ".bg: expected a list of picture names");
      for (const auto& picture : field) {
        if (!picture.is_string()) throw std::invalid_argument(at + ".bg: expected a list of picture names");
        entry.bg.push_back(picture.get<std::string>());
      }
    } else {
      // Unknown keys are refused, so a misspelt field is reported and not silently dropped.
      throw std::invalid_argument(at + "." + key + ": unknown field (a channel's entry has \"name\" and \"bg\")");
    }
  }
  return entry;
}

// Boot scenes place the checker by name, with the channels' background pictures.
[[maybe_unused]] const bool kCheckUpdateRegistered = [] {
  // Runs during static initialisation; the constant exists only to trigger it.
  Engine::ComponentRegistry::Register<CheckUpdate>("CheckUpdate")
      .Field("BgTextures", [](CheckUpdate& check, const nlohmann::json& value) {
        if (!value.is_array()) throw std::invalid_argument("expected a list of channel entries");
        // Entries are collected in a local list first, so a throw halfway leaves the component's
        // BgTextures unchanged.
        std::vector<BgTexture> entries;
        for (std::size_t i = 0; i < value.size(); ++i) entries.push_back(ReadBgTexture(value[i], i));
        check.BgTextures = std::move(entries);
      });
  return true;
}();

}  // namespace
