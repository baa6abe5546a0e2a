#pragma once
// The hot-update engine: fetches the version file, decides against the packaged and the
// installed version what is missing, downloads and installs the update packages and makes
// their folders the first search folders. It reports every state change to one listener.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "assets/DownloadUnit.h"
#include "assets/Version.h"
#include "engine/task/Task.h"
#include "foundation/VersionNumber.h"

class DownloadMgr;
class FileUtils;
class UpdateHub;

namespace VersionCtrl {

enum class State : std::int32_t {
  None = 0,
  DownloadVersion = 1,
  StartDownload = 2,
  FailToUpdate = 3,
  NeedUpdate = 4,
  Updating = 5,
  UpToData = 6,
  NewBigVersion = 7,
  UpdateSuccess = 8,
  UnZip = 9,
};

class AssetsMgr;
using OnUpdateCallback = std::function<void(AssetsMgr& mgr)>;

class AssetsMgr {
 public:
  // project: path of the packaged manifest; updateServerUrl: base address of the version file.
  AssetsMgr(const std::string& project, const std::string& updateServerUrl);
  ~AssetsMgr();
  AssetsMgr(const AssetsMgr&) = delete;
  AssetsMgr& operator=(const AssetsMgr&) = delete;

  std::string storagePath;
  std::string tempStoragePath;
  std::string saveProjectPath;
  std::string tempProjectPath;
  std::optional<Version> localProject;
  Version gameProject;
  std::optional<Version> serverVersion;
  FileUtils* fileUtils;
  std::string updateServerUrl;
  DownloadMgr* downloadMgr;
  std::vector<DownloadUnitPtr> downloadUnits;
  std::vector<DownloadUnitPtr> completeUnits;
  std::vector<DownloadUnitPtr> errorUnits;
  bool isNewDevice = false;
  // Set on the main thread only: the unpacking pool thread posts its progress there, so the
  // listener, which draws the screen, is always called on the main thread.
  std::atomic<std::int32_t> zipProgressMax{0};
  std::atomic<State> state{State::None};
  OnUpdateCallback OnUpdate;
  // The hub the download pump joins while downloads run; none means the game manager's.
  UpdateHub* updateHub = nullptr;

  // True once a package check has found something to download.
  bool HasPlannedDownload() const { return !planned_.empty(); }
  std::uint32_t FileSize() const { return fileSize_; }
  std::uint32_t DownloadSize() const { return downloadSize_; }

  void Update(State s);
  std::string API_GET_VERSION() const;
  static std::string adjustPath(const std::string& path);
  std::string LocalVersion() const;
  VersionNumber version() const;
  void StartUpdate(float dt);

  Engine::Task<std::optional<std::string>> GetBytesAsync(std::string url);
  Engine::Task<void> DownLoadVersion();
  void CheckVersion(Version version);
  void CheckProject();
  void StartDownload();
  Engine::Task<void> DownloadSuccess();
  void progressFun(const DownloadUnitPtr& unit, std::uint32_t curSize, std::uint32_t allSize);
  void errorFun(const DownloadUnitPtr& unit, const std::string& msg);
  void completeFun(const DownloadUnitPtr& unit);
  Engine::Task<void> SaveFile(std::string cache, std::string project);
  void LogEvent(const std::string& msg, const std::map<std::string, std::string>& dict);
  void LogEvent(const std::string& msg, const std::string& value);

 private:
  void Milestone(const std::string& name);
  void Accept(const Version& s);
  void DeleteAcceptedRecord();
  void MakeUnits();
  // Reports the failure after removing what the install wrote.
  void FailInstall(const std::string& why);
  // Runs a save that records current content; a failure (a read-only or full data folder) is
  // logged and does not keep the game from starting. False when it failed.
  bool SaveCurrent(const std::string& what, const std::function<void()>& save);
  void SubscribePump();
  void UnsubscribePump();

  std::uint32_t fileSize_ = 0;
  std::uint32_t downloadSize_ = 0;
  // What the last package check found missing: version and its package, in order.
  std::vector<std::pair<std::string, AssetItem>> planned_;
  bool unitsHandedOut_ = false;
  bool pumpSubscribed_ = false;
  // Running coroutines check it after every wait, so a destroyed engine is never touched.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  Engine::Task<void> versionTask_;
  Engine::Task<void> installTask_;
  Engine::Task<void> saveTask_;
};

}  // namespace VersionCtrl
