#pragma once
// The update screen of the boot scene: runs the hot-update engine, turns its reports into
// pages, progress and dialogs, asks before a download over carrier data, and starts the game
// through the completion callback once the content is current.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/AssetsMgr.h"
#include "assets/UpdateDialog.h"
#include "assets/UpdateForHot.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"

class UpdateHub;

enum class UpdateState : std::int32_t { Downloading = 0, Finish = 1, NoWifi = 2, NewVersion = 3 };

// A channel's candidate background pictures (picture names).
struct BgTexture {
  std::string name;
  std::vector<std::string> bg;
};

class CheckUpdate : public Engine::Cloneable<CheckUpdate, Engine::Behaviour> {
 public:
  CheckUpdate() = default;
  CheckUpdate(const CheckUpdate& other);

  std::shared_ptr<UpdateForHot::UIUpdate> update;
  std::vector<BgTexture> BgTextures;
  std::shared_ptr<VersionCtrl::AssetsMgr> assetMgr;
  std::function<void()> onFinish;
  float targetBar = 0;
  std::int32_t barSpeed = 1;
  bool checkUpdate = false;
  std::shared_ptr<Engine::UI::UITextField> descText;
  std::shared_ptr<UpdateDialog> dialog;
  std::map<std::string, std::vector<std::string>> language;
  std::optional<std::vector<std::string>> languageIndexes;
  // The hub the download pump joins; none means the game manager's.
  UpdateHub* updateHub = nullptr;

  Engine::Routine StartUpdate(std::function<void()> callback);
  std::optional<std::string> Version() const;
  std::optional<VersionNumber> version() const;
  UpdateState State() const { return _state; }
  void SetState(UpdateState value);

  void ShowUI();
  void InitGame();
  void NeedUpdate(float size);
  void showUpdateLog(bool big = false);
  void ShowNetError();
  void setDownloadSizeTips(const std::string& num);
  void FailToUpdate();
  void OnStartDownload();
  void UpdateProgress(float DownloadSize, float FileSize);
  void Unzip(std::int32_t val);
  void ShowDescText(const std::string& speed, const std::string& progress);
  std::string getValue(const std::string& key);
  std::int32_t getLanguage();
  static std::optional<std::string> getJson(const std::string& file);
  void OnCancel();

  // "{0}" (and "{{", "}}") filled as the screen's format texts expect; raises for a text that
  // is not a valid format.
  static std::string Format(const std::string& format, const std::string& arg0);

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void OnReport(VersionCtrl::AssetsMgr& mgr);
  Engine::Routine EnterGame();
  void SetBar(double value);
  double BarValue() const;
  void SetStatus(const std::string& text);

  UpdateState _state = UpdateState::Downloading;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
