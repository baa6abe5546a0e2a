/*
 * Brings the installed content up to the version the update server names, as a state machine
 * driven through Update. The constructor works out what is installed; DownLoadVersion fetches the
 * server's record, CheckVersion weighs it against the packaged and accepted versions, and
 * CheckProject plans the packages to fetch. StartDownload hands the units to the download manager,
 * whose callbacks lead to DownloadSuccess, which moves and unpacks the packages before the new
 * record replaces the accepted one. The coroutines hop between the thread pool and the main thread
 * and keep a weak reference to alive_ to notice that the object is gone.
 */
#include "assets/AssetsMgr.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "assets/DownloadMgr.h"
#include "assets/Project.h"
#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "core/OnUpdateHandler.h"
#include "core/TimerManager.h"
#include "core/UpdateHub.h"
#include "core/VornSettings.h"
#include "engine/app/Application.h"
#include "engine/http/HttpClient.h"
#include "engine/log/Log.h"
#include "engine/task/MainThreadQueue.h"
#include "engine/task/TaskWaits.h"
#include "engine/task/ThreadSwitch.h"
#include "foundation/Debuger.h"
#include "foundation/DurableFile.h"
#include "foundation/FileUtils.h"
#include "assets/Storage.h"
#include "platform/EventLog.h"
#include "platform/SdkMgr.h"

namespace VersionCtrl {
namespace {

constexpr const char* kEventName = "event_hotUpdate";
constexpr int kCustomizeEventId = 203;
// The version file's longest wait for the server's answer, and for each further piece of it.
constexpr int kAnswerTimeoutMs = 3000;

// "a/b/project.bin" gives "project.bin"; a path without a slash comes back whole, and one ending
// in a slash gives an empty name.
std::string FileName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Lower(std::string s) {
  // The cast to unsigned char matters: tolower is undefined for the negative values a plain char
  // can hold.
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// Compares the package's manifest with the copy kept from an earlier start. No copy means a first
// install, a different digest means a new package whose old updates are discarded, and an equal
// one lets the accepted version record, if there is one, say what is installed.
AssetsMgr::AssetsMgr(const std::string& project, const std::string& updateServerUrl)
    : fileUtils(&FileUtils::Ins()), updateServerUrl(updateServerUrl), downloadMgr(&DownloadMgr::I()) {
  storagePath = adjustPath(GameConfig::Ins()->StoragePath());
  const std::string writable = Engine::Application::persistentDataPath();
  tempStoragePath = writable + "/temp/";
  fileUtils->createDirectory(tempStoragePath);
  fileUtils->createDirectory(storagePath);

  const auto manifest = project == fileUtils->streamingAssetsPath + "/project.bin"
                            ? Project::Packaged()
                            : std::make_shared<const Project>(Project::FromUrl(project));
  // Only the three version numbers are taken from the manifest; its file list is not kept here.
  gameProject.updateVersion = manifest->updateVersion;
  gameProject.mainVersion = manifest->mainVersion;
  gameProject.subVersion = manifest->subVersion;
  gameProject.Init();

  const std::string name = FileName(project);
  saveProjectPath = storagePath + name;
  tempProjectPath = tempStoragePath + name;
  // The package itself is the starting assumption; only a readable accepted record replaces it
  // below.
  localProject = gameProject;

  const std::string copy = writable + "/" + name;
  if (!fileUtils->isFileExist(copy)) {
    // Set before Milestone is called, which sends nothing while this is false.
    isNewDevice = true;
    Engine::Log::Info("beforeGuide:NewInstall");
    saveTask_ = SaveFile(copy, project);
    Milestone("NewInstall");
  } else if (fileUtils->GetMd5HashFromFile(copy) != fileUtils->GetMd5HashFromFile(project)) {
    // A new package counts as a new device too. The accepted record lies in storagePath, so it
    // goes with the folder. The manifest copy is replaced last: a start cut short earlier finds
    // the old copy, or none, and does not take the old updates for current.
    isNewDevice = true;
    fileUtils->removeDirectory(tempStoragePath);
    fileUtils->removeDirectory(storagePath);
    fileUtils->createDirectory(tempStoragePath);
    fileUtils->createDirectory(storagePath);
    fileUtils->removeFile(copy);
    Engine::Log::Info("new pkg inited");
    if (auto bytes = fileUtils->getBytes(project)) fileUtils->writeBytes(copy, *bytes);
  } else if (fileUtils->isFileExist(saveProjectPath)) {
    localProject = Version::FromUrl(saveProjectPath);
    if (!localProject) {
      // A record that cannot be read names no installed content: start again from the package.
      Debuger::LogError("the accepted version record cannot be read and is removed: " + saveProjectPath);
      fileUtils->removeFile(saveProjectPath);
      localProject = gameProject;
    }
  }
  // Assigned directly instead of through Update, so no listener is called from the constructor.
  state = State::None;
}

// The pump and the unit callbacks hold a plain pointer to this object, so both are withdrawn
// before it goes. The coroutines check alive_ instead.
AssetsMgr::~AssetsMgr() {
  UnsubscribePump();
  for (auto& unit : downloadUnits) downloadMgr->DeleteDownload(unit);
}

// "content" becomes "content/" and "content/" stays as it is; an empty path becomes "/".
std::string AssetsMgr::adjustPath(const std::string& path) {
  return !path.empty() && path.back() == '/' ? path : path + "/";
}

std::string AssetsMgr::LocalVersion() const { return localProject ? localProject->DisplayVersion() : ""; }

VersionNumber AssetsMgr::version() const {
  if (!localProject) return {};
  return VersionNumber(localProject->mainVersion, localProject->subVersion, localProject->updateVersion);
}

// Builds the address of the version file from server, channel, platform and release line. A parent
// channel, where set, wins over the channel itself: parent channel "main" on platform "Android"
// outside Dev mode gives main/android/release/version.bin under the server's address.
std::string AssetsMgr::API_GET_VERSION() const {
  auto settings = VornSettings::Ins();
  std::string channel;
  if (settings) channel = settings->parentChannel.empty() ? settings->Channel : settings->parentChannel;
  const bool dev = Storage::Ins()->mode == Storage::Mode::Dev;
  return adjustPath(updateServerUrl) + channel + "/" + Lower(fileUtils->getRuntimePlatform()) + "/" +
         (dev ? "beta" : "release") + "/version.bin";
}

// Enters a state, tells the listener, then starts the work the state stands for. Without a local
// project it does nothing, not even change the state. The search path is set up before OnUpdate,
// so a listener told of success can already load the new content.
void AssetsMgr::Update(State s) {
  if (!localProject) {
    Debuger::LogError("project file is null");
    return;
  }
  state = s;
  if (s == State::UpdateSuccess || s == State::UpToData) {
    Storage::Ins()->InitSearchPath();
    UnsubscribePump();
  }
  if (OnUpdate) OnUpdate(*this);
  // Tests the parameter, not the member, so a listener that moved the state on does not change
  // what is started here.
  if (s == State::StartDownload) {
    StartDownload();
  } else if (s == State::DownloadVersion) {
    versionTask_ = DownLoadVersion();
  }
}

// The per-frame pump: despite its name it starts nothing, it only gives the download manager its
// turn. The frame time is not used.
void AssetsMgr::StartUpdate(float) {
  if (downloadMgr) downloadMgr->Update();
}

// Prefers an explicitly set hub and falls back to the game manager. With neither, the flag stays
// false, so a later call tries again.
void AssetsMgr::SubscribePump() {
  if (pumpSubscribed_) return;
  auto pump = OnUpdateHandler::Bind<&AssetsMgr::StartUpdate>(this);
  if (updateHub) {
    updateHub->Add(pump);
  } else if (GameManager* gm = GameManager::Ins.get()) {
    gm->AddUpdate(pump);
  } else {
    Debuger::LogError("no update hub for the download pump");
    return;
  }
  pumpSubscribed_ = true;
}

// Removes by an equal handler bound afresh from the same method and object, so updateHub must
// still be what it was when the pump was subscribed. The flag is cleared even when the game
// manager has gone.
void AssetsMgr::UnsubscribePump() {
  if (!pumpSubscribed_) return;
  auto pump = OnUpdateHandler::Bind<&AssetsMgr::StartUpdate>(this);
  if (updateHub) {
    updateHub->Remove(pump);
  } else if (GameManager* gm = GameManager::Ins.get()) {
    gm->RemoveUpdate(pump);
  }
  pumpSubscribed_ = false;
}

// Fetches a whole body on a pool thread, so the blocking request does not hold up the frame. Gives
// no value on a failed request, an exception or the loss of this object. The url is taken by value
// because the coroutine goes on after its caller's string may be gone.
Engine::Task<std::optional<std::string>> AssetsMgr::GetBytesAsync(std::string url) {
  std::weak_ptr<int> alive = alive_;
  try {
    co_await Engine::Tasks::SwitchToThreadPool();
    // A slow answer is bounded by the wait for its head and the pauses within its body, a
    // large one by the record's size limit.
    auto whole = Engine::Http::HttpClient::GetWhole(
        {.url = url, .responseTimeoutMs = kAnswerTimeoutMs, .readTimeoutMs = kAnswerTimeoutMs}, Version::kMaxBytes);
    co_await Engine::Tasks::SwitchToMainThread();
    if (alive.expired()) co_return std::nullopt;
    if (whole.result.ok) {
      SdkMgr::CustomizeEvent(kCustomizeEventId, SdkMgr::GetCustomizeEventObj("loadSourceCB", 10001));
      co_return std::move(whole.body);
    }
    Engine::Log::Error(whole.result.error + ": " + url);
    co_return std::nullopt;
  } catch (...) {
    Debuger::LogError(url);
    co_return std::nullopt;
  }
}

Engine::Task<void> AssetsMgr::DownLoadVersion() {
  std::weak_ptr<int> alive = alive_;
  Engine::Log::Warning("DownLoadVersion");
  // Declared outside the try block so that the handler can log the text that failed.
  std::string text;
  if (isNewDevice) Milestone("HotCheckVersionStart");
  // Awaited through named locals: temporaries inside a co_await expression are not safe with
  // every compiler this builds on.
  const std::string address = API_GET_VERSION();
  auto request = GetBytesAsync(address);
  auto bytes = co_await request;
  if (alive.expired()) co_return;
  if (!bytes) {
    LogEvent(kEventName, std::string("NetWorkError"));
    Update(State::FailToUpdate);
    co_return;
  }
  // Parsing, CheckVersion and the comparison of verifyVersion can each throw on a bad record; all
  // of them end in FailToUpdate.
  try {
    text = *bytes;
    if (isNewDevice) {
      Engine::Log::Info("beforeGuide:isNewDevice succ");
      Milestone("isNewDevice");
    }
    Version s = Version::FromJson(text);
    // Passes a copy, since CheckVersion keeps its argument and s is still read below. It also
    // moves the state on, so listeners hear the outcome before the server list is changed.
    CheckVersion(s);
    auto settings = VornSettings::Ins();
    if (settings) {
      if (!s.servers.empty()) settings->servers = s.servers;
      settings->isVerify = false;
      // When the version under verification is the packaged one, not the updated one, verifyServer
      // replaces the whole server list and isVerify is set. For any other version the list stays
      // as set above.
      if (!s.verifyVersion.empty() && s.verifyServer &&
          VersionNumber::Parse(s.verifyVersion) == VersionNumber::Parse(gameProject.DisplayVersion())) {
        settings->servers = {s.verifyServer};
        settings->isVerify = true;
      }
    }
  } catch (const std::exception& e) {
    Engine::Log::Info(text);
    Engine::Log::Error(e.what());
    LogEvent(kEventName, std::string("version state"));
    Update(State::FailToUpdate);
  }
}

void AssetsMgr::DeleteAcceptedRecord() {
  if (fileUtils->isFileExist(saveProjectPath)) fileUtils->removeFile(saveProjectPath);
}

// Takes over the server's history without a download. SearchPaths is set first, because
// Update(UpToData) sets up the search path. A failed save is logged and does not stop the update.
// The caller must have made sure that his is present.
void AssetsMgr::Accept(const Version& s) {
  Storage::Ins()->SearchPaths = *s.his;
  SaveCurrent("the saved settings", [] { Storage::Save(); });
  Update(State::UpToData);
}

// Decides what to do from three versions: s from the server, p in the package and l accepted on
// this device. A record without a history, or with names that cannot be folders, throws before
// anything is stored or deleted.
void AssetsMgr::CheckVersion(Version version) {
  Engine::Log::Warning("CheckVersion");
  if (!version.his) throw std::invalid_argument("the version record has no history of versions");
  version.CheckSafeNames();
  serverVersion = std::move(version);
  const Version& s = *serverVersion;
  const Version& p = gameProject;

  // Deletes the folders of versions the server no longer lists: with 1.0.1 and 1.0.2 in use and
  // only 1.0.2 in the history, 1.0.1 goes. A folder that cannot be deleted is logged and the check
  // goes on. SearchPaths itself is replaced later, when a version is accepted.
  for (const auto& name : Storage::Ins()->SearchPaths) {
    if (std::find(s.his->begin(), s.his->end(), name) != s.his->end()) continue;
    // Only names that can be version folders are ever deleted under the update folder.
    if (!VersionNumber::TryParse(name)) continue;
    try {
      fileUtils->removeDirectory(GameConfig::Ins()->StoragePath() + name);
    } catch (const std::exception& e) {
      Debuger::LogError(e.what());
    }
  }
  if (s.his->empty()) DeleteAcceptedRecord();

  // The package is older than the oldest one the server supports, so no content update is tried. A
  // package equal to big passes.
  if (!s.big.empty() && VersionNumber::Parse(p.DisplayVersion()) < VersionNumber::Parse(s.big)) {
    Update(State::NewBigVersion);
    return;
  }
  if (s.mainVersion > p.mainVersion || s.subVersion > p.subVersion) {
    CheckProject();
    return;
  }
  // The package is ahead of the server's record, so its own content is used and the update folders
  // are taken off the search path.
  if (s.mainVersion < p.mainVersion || s.subVersion < p.subVersion) {
    localProject = p;
    Engine::Log::Info("0->" + s.ToString() + " " + p.ToString());
    Storage::Ins()->SearchPaths.clear();
    SaveCurrent("the saved settings", [] { Storage::Save(); });
    Update(State::UpToData);
    return;
  }
  // From here on s and p have equal main and sub numbers, so against p only the update number
  // still counts. l refers to the value inside localProject: once localProject is assigned, l
  // reads as the new version.
  const Version& l = *localProject;
  if (s.mainVersion < l.mainVersion || s.subVersion < l.subVersion) {
    Engine::Log::Info("1->" + s.ToString() + " " + l.ToString());
    if (l.updateVersion > p.updateVersion) {
      localProject = p;
      DeleteAcceptedRecord();
    }
    Accept(s);
    return;
  }
  if (s.updateVersion == l.updateVersion) {
    Accept(s);
    return;
  }
  // The server has gone back to the packaged update or below it: with p at 3, l at 5 and s at 2
  // the device returns to the package's 3, and CheckProject plans from there.
  if (l.updateVersion > p.updateVersion && s.updateVersion <= p.updateVersion) {
    localProject = p;
    DeleteAcceptedRecord();
    CheckProject();
    return;
  }
  if (s.updateVersion > l.updateVersion) {
    CheckProject();
    return;
  }
  // What is left is a step back that needs no download. With p at 3, l at 7 and s at 5 the record
  // for 5 replaces the one for 7, and the folders still in the history serve it. An l of 3 equal
  // to p with s at 2 also ends here.
  Engine::Log::Info("del version " + l.DisplayVersion());
  SaveCurrent("the accepted version record", [&] { fileUtils->writeString(saveProjectPath, s.ToJson()); });
  localProject = s;
  Accept(s);
}

// Plans the versions in the history that are newer than the local one and have a package in the
// record. With 2 installed and a history of 1, 2, 3 and 4, it plans 3 and 4; a version without a
// package entry is passed over.
void AssetsMgr::CheckProject() {
  Engine::Log::Warning("CheckProject");
  try {
    const Version& s = *serverVersion;
    const VersionNumber cur = VersionNumber::Parse(localProject->DisplayVersion());
    planned_.clear();
    for (const auto& v : *s.his) {
      auto it = s.assets.find(v);
      if (VersionNumber::Parse(v) > cur && it != s.assets.end()) planned_.emplace_back(v, it->second);
    }
    if (planned_.empty()) {
      // Nothing to fetch: the content on disk is current even when the record cannot be saved.
      Storage::Ins()->SearchPaths = *s.his;
      // The record is written to the temp folder and then moved, so a write cut short does not
      // damage the accepted one. The settings are saved before the move; if that throws, the old
      // record stays and the next start checks again.
      SaveCurrent("the accepted version record", [&] {
        fileUtils->writeString(tempProjectPath, s.ToJson());
        Storage::Save();
        if (!fileUtils->Move(tempProjectPath, saveProjectPath))
          throw std::runtime_error("cannot move " + tempProjectPath + " to " + saveProjectPath);
      });
      localProject = s;
      Update(State::UpToData);
      return;
    }
    // Waits in the temp folder until DownloadSuccess has put the packages in place; until then the
    // accepted record stays as it was.
    fileUtils->writeString(tempProjectPath, s.ToJson());
    // Comes before the state change so that a listener told of NeedUpdate finds the units and the
    // total size ready.
    MakeUnits();
    Update(State::NeedUpdate);
  } catch (const std::exception& e) {
    Engine::Log::Error(e.what());
    Update(State::FailToUpdate);
  }
}

void AssetsMgr::MakeUnits() {
  for (auto& unit : downloadUnits) downloadMgr->DeleteDownload(unit);
  fileSize_ = 0;
  downloadSize_ = 0;
  downloadUnits.clear();
  completeUnits.clear();
  errorUnits.clear();
  unitsHandedOut_ = false;
  const std::string base = adjustPath(serverVersion->packageUrl);
  for (const auto& [v, item] : planned_) {
    fileSize_ += item.size;
    auto unit = std::make_shared<DownloadUnit>();
    unit->size = item.size;
    unit->name = item.path;
    unit->savePath = tempStoragePath + item.path;
    unit->downUrl = base + v + "/" + item.path;
    unit->md5 = item.md5;
    unit->version = v;
    unit->progressFun = [this](const DownloadUnitPtr& u, std::uint32_t cur, std::uint32_t all) {
      progressFun(u, cur, all);
    };
    unit->errorFun = [this](const DownloadUnitPtr& u, const std::string& msg) { errorFun(u, msg); };
    unit->completeFun = [this](const DownloadUnitPtr& u) { completeFun(u); };
    downloadUnits.push_back(std::move(unit));
  }
}

void AssetsMgr::StartDownload() {
  if (planned_.empty()) {
    Debuger::LogError("no download is planned");
    return;
  }
  // A second start fetches with fresh units; the jobs of the first are cancelled.
  if (unitsHandedOut_) MakeUnits();
  if (isNewDevice) Milestone("HotStartDownload");
  // The pump must run for the downloads to advance, since the callbacks below depend on the
  // manager being updated.
  SubscribePump();
  unitsHandedOut_ = true;
  for (const auto& unit : downloadUnits) downloadMgr->DownloadAsync(unit);
  // Set without Update, so the listener is not called a second time; the progress reports then
  // repeat this state.
  state = State::Updating;
}

void AssetsMgr::progressFun(const DownloadUnitPtr& unit, std::uint32_t curSize, std::uint32_t) {
  unit->curSize = curSize;
  std::uint32_t sum = 0;
  for (const auto& u : downloadUnits) sum += u->curSize;
  // Keeps the shown total from falling when a unit starts over: 300 and 200 give 500, and if the
  // second drops to 0 it still reads 500.
  downloadSize_ = std::max(downloadSize_, sum);
  Update(state);
}

// Reports a unit's failure once until it completes, which takes it off the list again. Other units
// keep downloading.
void AssetsMgr::errorFun(const DownloadUnitPtr& unit, const std::string& msg) {
  if (std::find(errorUnits.begin(), errorUnits.end(), unit) != errorUnits.end()) return;
  if (unit->md5Fail) {
    LogEvent(kEventName, "Md5Fail" + unit->name);
  } else if (unit->notFound) {
    LogEvent(kEventName, "File not found " + unit->name);
  }
  errorUnits.push_back(unit);
  Debuger::LogError(unit->name + " " + unit->downUrl + "  " + msg);
  Update(State::FailToUpdate);
}

void AssetsMgr::completeFun(const DownloadUnitPtr& unit) {
  completeUnits.push_back(unit);
  errorUnits.erase(std::remove(errorUnits.begin(), errorUnits.end(), unit), errorUnits.end());
  // The last unit to arrive starts the install, so each unit must complete just once.
  if (downloadUnits.size() == completeUnits.size()) installTask_ = DownloadSuccess();
}

void AssetsMgr::FailInstall(const std::string& why) {
  Debuger::LogError(why);
  // What the install wrote is removed, so a retry (on a disk that was full, say) finds the
  // room it needs and no half-unpacked folder is ever taken for an installed version.
  for (const auto& unit : downloadUnits) {
    try {
      fileUtils->removeDirectory(storagePath + unit->version + "/");
      if (fileUtils->isFileExist(unit->savePath)) fileUtils->removeFile(unit->savePath);
    } catch (const std::exception& e) {
      Debuger::LogError(e.what());
    }
  }
  Update(State::FailToUpdate);
}

// For saves whose failure must not stop the game: the error is logged and false returned, a result
// the callers here ignore.
bool AssetsMgr::SaveCurrent(const std::string& what, const std::function<void()>& save) {
  try {
    save();
    return true;
  } catch (const std::exception& e) {
    Engine::Log::Error("cannot save " + what + " (" + e.what() +
                       "); the content on disk is current and the game starts with it");
    return false;
  }
}

Engine::Task<void> AssetsMgr::DownloadSuccess() {
  std::weak_ptr<int> alive = alive_;
  if (isNewDevice) Milestone("HotDownloadSuccess");
  // A copy, because the coroutine is suspended while unpacking and MakeUnits may empty the member
  // list meanwhile.
  const std::vector<DownloadUnitPtr> units = completeUnits;
  for (const auto& unit : units) {
    if (unit->notFound || unit->md5Fail) continue;
    const std::string target = storagePath + unit->version + "/" + unit->name;
    if (!fileUtils->Move(unit->savePath, target)) {
      FailInstall("cannot move " + unit->savePath + " to " + target);
      co_return;
    }
    // Other files are finished once moved; zip packages are unpacked inside their version folder.
    if (FileUtils::Extension(unit->name) != ".zip") continue;
    zipProgressMax = 0;
    Update(State::UnZip);
    co_await Engine::Tasks::SwitchToThreadPool();
    // Failures are collected as text because co_await is not allowed in a catch block; one switch
    // back to the main thread then serves both outcomes.
    std::string failure;
    try {
      const bool found = fileUtils->unZip(target, "", [this, alive](int percent) {
        if (percent <= 0) return;
        // Posted ahead of the switch back below, so every step is reported before the next
        // package or the success.
        Engine::MainThreadQueue::Post([this, alive, percent] {
          if (alive.expired()) return;
          zipProgressMax = percent;
          Update(State::UnZip);
        });
      });
      if (found) {
        fileUtils->removeFile(target);
        // The unpacked files reach the disk before the record that names them as installed.
        DurableFile::SyncTree(storagePath + unit->version);
      } else {
        failure = "the package " + target + " is missing";
      }
    } catch (const std::exception& e) {
      failure = "cannot unpack " + target + ": " + e.what();
    } catch (...) {
      failure = "cannot unpack " + target;
    }
    co_await Engine::Tasks::SwitchToMainThread();
    if (alive.expired()) co_return;
    if (!failure.empty()) {
      FailInstall(failure);
      co_return;
    }
  }
  // Only now that every package is in place do the new folders and record become current.
  localProject = serverVersion;
  Storage::Ins()->SearchPaths = *serverVersion->his;
  SaveCurrent("the saved settings", [] { Storage::Save(); });
  if (!fileUtils->Move(tempProjectPath, saveProjectPath)) {
    FailInstall("cannot install the version record " + tempProjectPath);
    co_return;
  }
  Update(State::UpdateSuccess);
  SdkMgr::CustomizeEvent(kCustomizeEventId, SdkMgr::GetCustomizeEventObj("loadResource", 10002));
}

// Copies the package's manifest at the end of the frame, after the constructor has returned. Both
// paths are taken by value because the constructor's strings are gone by then.
Engine::Task<void> AssetsMgr::SaveFile(std::string cache, std::string project) {
  std::weak_ptr<int> alive = alive_;
  auto endOfFrame = Engine::Tasks::WaitForEndOfFrame();
  co_await endOfFrame;
  co_await Engine::Tasks::SwitchToMainThread();
  if (alive.expired()) co_return;
  // The copy marks this package as started before; without it every start is a first one.
  auto bytes = fileUtils->getBytes(project);
  if (bytes && fileUtils->writeBytes(cache, *bytes)) {
    Engine::Log::Info("Write file**************");
  } else {
    Debuger::LogError("the package manifest " + project + " could not be copied to " + cache +
                      ": every start counts as the first start of this package");
  }
}

void AssetsMgr::Milestone(const std::string& name) {
  if (isNewDevice) LogEvent(kEventName, std::map<std::string, std::string>{{"beforeGuide", name}});
}

// Both overloads send the event later, from a timer. The lambda owns copies and does not hold this
// object, so a pending event still goes out after it is destroyed.
void AssetsMgr::LogEvent(const std::string& msg, const std::map<std::string, std::string>& dict) {
  TimerManager::Add(200, [msg, dict](int) { EventLog::Event(msg, dict); });
}

void AssetsMgr::LogEvent(const std::string& msg, const std::string& value) {
  TimerManager::Add(100, [msg, value](int) { EventLog::Event(msg, value); });
}

}  // namespace VersionCtrl
