#pragma once
// The whole update road against a loopback server: packaged content and writable folders of
// their own, a settings record pointing at the server, a version file and packages published
// there, and a frame loop that steps the engine, the update hub and the timers.
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "assets/AssetsMgr.h"
#include "assets/DownloadMgr.h"
#include "assets/DownloadTestSupport.h"
#include "assets/LoopbackHttpServer.h"
#include "assets/Project.h"
#include "core/TimerManager.h"
#include "core/UpdateHub.h"
#include "core/VornSettings.h"
#include "engine/core/MainThread.h"
#include "engine/loop/Engine.h"
#include "engine/task/TaskWaits.h"
#include "foundation/ContentFixture.h"
#include "assets/Storage.h"

class HotUpdateFixture : public ContentFixture {
 protected:
  using State = VersionCtrl::State;

  void SetUp() override {
    ContentFixture::SetUp();
    savedTimeouts = DownloadFileMac::timeouts();
    DownloadFileMac::timeouts() = {.request = 500, .readWrite = 500, .streamRead = 500};
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    settings = std::make_shared<VornSettings>();
    settings->ResUrl = server.Url("");
    settings->Channel = "c";
    settings->EnableHotUpdate = true;
    VornSettings::Ins(settings);
    Storage::Load();
    Packaged(1, 2, 3);
    update = writable + "/update/";
  }

  void TearDown() override {
    // The listener touches the interface, so every report reaches it on the main thread.
    EXPECT_EQ(reportsOffMainThread, 0);
    mgr.reset();
    downloads.reset();
    Engine::Tasks::CancelPending();
    TimerManager::Ins().Clear();
    VornSettings::Ins(nullptr);
    DownloadFileMac::timeouts() = savedTimeouts;
    ContentFixture::TearDown();
  }

  void Packaged(std::uint32_t main, std::uint32_t sub, std::uint32_t upd) {
    VersionCtrl::Project p;
    p.mainVersion = main;
    p.subVersion = sub;
    p.updateVersion = upd;
    p.Init();
    auto bytes = VersionCtrl::Project::ToBytes(p);
    Put(packaged + "/project.bin", std::string(bytes.begin(), bytes.end()));
  }

  // Zips the files, serves the zip under the version's package folder and returns its entry.
  VersionCtrl::AssetItem Publish(const std::string& version, const std::string& name,
                                 const std::map<std::string, std::string>& files) {
    const auto dir = root / ("src-" + version);
    std::filesystem::remove_all(dir);
    for (const auto& [path, content] : files) Put((dir / path).string(), content);
    const std::string zip = (root / ("zip-" + version + ".zip")).string();
    FileUtils::PackFiles(zip, dir.string());
    const std::string bytes = TestSupport::ReadFile(zip);
    server.Put("/pkg/" + version + "/" + name, bytes);
    return VersionCtrl::AssetItem(name, TestSupport::Md5Hex(bytes), static_cast<std::uint32_t>(bytes.size()));
  }

  VersionCtrl::Version Record(std::uint32_t main, std::uint32_t sub, std::uint32_t upd,
                              std::vector<std::string> his) {
    VersionCtrl::Version v;
    v.packageUrl = server.Url("/pkg");
    v.mainVersion = main;
    v.subVersion = sub;
    v.updateVersion = upd;
    v.his = std::move(his);
    return v;
  }

  static constexpr const char* kVersionPath = "/c/android/release/version.bin";
  void Serve(const VersionCtrl::Version& v) { server.Put(kVersionPath, v.ToJson()); }

  // A fresh engine as the screen makes it, listening with the given reaction.
  void Start(std::function<void(VersionCtrl::AssetsMgr&)> react = {}) {
    // The engine cancels its units in the manager it was given, so it goes before that one.
    mgr.reset();
    downloads = std::make_unique<DownloadMgr>();
    mgr = std::make_unique<VersionCtrl::AssetsMgr>(packaged + "/project.bin", settings->ResUrl);
    mgr->downloadMgr = downloads.get();
    mgr->updateHub = &hub;
    mgr->OnUpdate = [this, react](VersionCtrl::AssetsMgr& m) {
      {
        std::lock_guard lock(mutex);
        if (!Engine::IsMainThread()) ++reportsOffMainThread;
        states.push_back(m.state);
        if (m.state == State::UnZip) zipSteps.push_back(m.zipProgressMax);
      }
      if (react) react(m);
    };
  }

  // Starts the download as soon as one is planned (the screen over a local network).
  static void StartWhenNeeded(VersionCtrl::AssetsMgr& m) {
    if (m.state == State::NeedUpdate) m.Update(State::StartDownload);
  }

  void Frame() {
    Engine::step(0.02f);
    hub.Invoke(0.02f);
    TimerManager::Tick(0.02f);
  }

  bool RunUntil(const std::function<bool()>& done) {
    return TestSupport::PumpUntil([&] { Frame(); }, done);
  }

  bool RunUntilState(std::initializer_list<State> ends) {
    return RunUntil([&] {
      std::lock_guard lock(mutex);
      for (State s : ends)
        if (!states.empty() && states.back() == s) return true;
      return false;
    });
  }

  // The reports with repeats of one state in a row folded into one.
  std::vector<State> Road() {
    std::lock_guard lock(mutex);
    std::vector<State> out;
    for (State s : states)
      if (out.empty() || out.back() != s) out.push_back(s);
    return out;
  }

  std::vector<std::string> UpdateFolders() {
    std::vector<std::string> out;
    for (const auto& p : FileUtils::Ins().getSearchPaths())
      if (p.find(update) != std::string::npos) out.push_back(p);
    return out;
  }

  TestSupport::LoopbackHttpServer server;
  std::shared_ptr<VornSettings> settings;
  UpdateHub hub;
  std::unique_ptr<DownloadMgr> downloads;
  std::unique_ptr<VersionCtrl::AssetsMgr> mgr;
  std::mutex mutex;
  std::vector<State> states;
  std::vector<int> zipSteps;
  int reportsOffMainThread = 0;
  std::string update;
  DownloadFileMac::Timeouts savedTimeouts;
};
