/*
 * Boots the game, drives its per-frame hub and reloads it. Start runs BootRoutine, which claims
 * Ins, creates the script root and reaches LoadLogic either directly or through the update
 * checker's callback. LoadLogicRoutine prepares the content and waits for the script host to
 * initialise. Update serves timers, subscribers, beams and the request flags; Reload leads to
 * ReloadGame, which takes the session down and loads "Main" for a new manager. Start-up failures
 * are gathered in bootFailure.
 */
#include "core/GameManager.h"

#include <stdexcept>

#include "assets/CatalogReset.h"
#include "assets/CheckUpdate.h"
#include "assets/LoadMgr.h"
#include "core/BootScene.h"
#include "core/DevicePerformanceUtil.h"
#include "core/GameConfig.h"
#include "core/JsBehaviour.h"
#include "core/TimerManager.h"
#include "core/VornSettings.h"
#include "engine/app/Screen.h"
#include "engine/audio/RuntimeObject.h"
#include "engine/input/Input.h"
#include "engine/js/ScriptEnvironment.h"
#include "engine/js/ScriptException.h"
#include "engine/log/Log.h"
#include "engine/logviewer/LogViewer.h"
#include "engine/loop/Time.h"
#include "engine/resources/BuiltinResources.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/physics/Physics.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneDescription.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIPackage.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITimers.h"
#include "engine/ui/UITween.h"
#include "foundation/Debuger.h"
#include "foundation/FileUtils.h"
#include "foundation/LocaraHelper.h"
#include "foundation/VersionNumber.h"
#include "helpers/Tools.h"
#include "platform/SdkMgr.h"
#include "render/PostEffectSwitch.h"
#include "render/RenderShadowSwitch.h"
#include "skill/BeamMgr.h"
#include "skill/BulletMgr.h"
#include "skill/EffectMgr.h"

// Copies the configured fields only. Subscribers, quit listeners, the script root and the other
// run state are not taken over, so a clone does not answer for the original's session.
GameManager::GameManager(const GameManager& other)
    : Cloneable(other),
      studioListener(other.studioListener),
      jsLogic(other.jsLogic),
      checkUpdate(other.checkUpdate),
      checkUpdatePath(other.checkUpdatePath),
      fps(other.fps),
      updateInterval(other.updateInterval) {}

const std::string& GameManager::BootFailure() { return bootFailure; }

void GameManager::ReportBootFailure(const std::string& what) {
  // The first reason is kept, and later ones are only logged.
  if (bootFailure.empty()) bootFailure = what;
  Engine::Log::Exception(what);
}

void GameManager::AddUpdate(OnUpdateHandler action) { OnUpdate.Add(std::move(action)); }

void GameManager::RemoveUpdate(const OnUpdateHandler& action) { OnUpdate.Remove(action); }

void GameManager::AddAppQuitListener(QuitListener listener) { onAppQuit.push_back(std::move(listener)); }

// Clears the quit listeners and the update subscribers. The timers of TimerManager are not touched
// here; ReloadGame clears them separately.
void GameManager::RemoveAllTimer() {
  onAppQuit.clear();
  OnUpdate.Clear();
}

void GameManager::SetListenerPosition(Engine::Vector3 pos) { transform()->set_position(pos); }

void GameManager::Wait(float dt, std::function<void()> cb) { StartRoutine(WaitRoutine(dt, std::move(cb))); }

// Both parameters are taken by value, so the coroutine frame owns the callback during the wait,
// after the caller's arguments are gone.
Engine::Routine GameManager::WaitRoutine(float dt, std::function<void()> cb) {
  co_await Engine::WaitForSeconds{dt};
  if (cb) cb();
}

// Starting resets the sums and returns 30. Stopping returns the mean of the fps values added
// since, cut to a whole number: 119 over 2 samples gives 59. With no sample it returns 30 and so
// avoids a division by zero.
int GameManager::StartRecord(bool ret) {
  record = ret;
  if (ret) {
    count = 0;
    totleFps = 0;
    return 30;
  }
  if (count < 1) return 30;
  return static_cast<int>(totleFps / static_cast<float>(count));
}

std::string GameManager::Version() const {
  auto settings = VornSettings::Ins();
  if (!settings) throw std::runtime_error("the settings record is missing");
  const CheckUpdate* check = checkUpdate.get();
  const std::string accepted = check ? check->Version().value_or("") : "";
  // Passing this point also means that check is not null, because a missing checker leaves the
  // accepted text empty.
  if (accepted.empty()) return settings->DisplayVersion();
  // Until the start-up road ends, a packaged build newer than the accepted update wins.
  const VersionNumber installed(settings->MainVersion, settings->SubVersion, settings->UpdateVersion);
  const auto acceptedNumber = check->version();
  if (acceptedNumber && *acceptedNumber < installed) return installed.ToString();
  return accepted;
}

// Unpacks the packaged archive into the writable folder once for each archive content, told apart
// by the digest kept in md5.txt. An empty digest ends the work before anything is written.
void GameManager::InitRes() {
  auto& files = FileUtils::Ins();
  const std::string zip = files.streamingAssetsPath + "/assetbundle.zip";
  const std::string digest = files.GetMd5HashFromFile(zip);
  if (digest.empty()) return;
  const std::string md5Path = files.persistentDataPath + "/md5.txt";
  // A missing md5.txt compares as empty text, which cannot equal the digest that was just found to
  // be non-empty.
  if (files.getString(md5Path).value_or("") == digest) return;
  const std::string copy = files.persistentDataPath + "/assetbundle.zip";
  const auto bytes = files.getBytes(zip);
  const bool copied = bytes && files.writeBytes(copy, *bytes);
  Engine::Log::Error(copy);
  // The digest marks the content as unpacked: it is written only when the copy and the
  // unpacking both succeeded, so that a failed start tries again at the next one.
  if (!copied) return;
  bool unpacked = false;
  // The exception stops here, so a damaged archive does not reach the catch in LoadLogicRoutine,
  // which would end the boot.
  try {
    unpacked = files.unZip(copy, "assetbundle");
  } catch (const std::exception& e) {
    Engine::Log::Error(e.what());
  }
  if (unpacked) files.writeString(md5Path, digest);
}

void GameManager::Awake() {
  // A runtime object left by an earlier boot would hold the old session's audio state.
  for (auto* runtime : Engine::Object::FindObjectsOfType<Engine::Audio::RuntimeObject>(true))
    Engine::Object::DestroyImmediate(runtime->gameObject());
}

void GameManager::Start() { StartRoutine(BootRoutine()); }

void GameManager::OpenLogViewer() {
  if (Engine::Object::FindObjectOfType<Engine::LogViewer>(true)) return;
  const auto text = Engine::BuiltinResources::Find(Engine::LogViewer::kTemplate);
  if (!text) throw std::runtime_error(std::string("built-in template ") + Engine::LogViewer::kTemplate + " is missing");
  // The template is read once; every boot that needs a viewer makes an instance of it.
  static Engine::Ref<Engine::GameObject> viewerTemplate;
  // The Ref is tested on each call, so a template that is no longer there is read again.
  if (!viewerTemplate)
    viewerTemplate = Engine::SceneDescription::ReadTemplate(std::string(*text), Engine::LogViewer::kTemplate);
  Engine::GameObject* viewer = Engine::Object::Instantiate(viewerTemplate.get());
  viewer->set_name(Engine::LogViewer::kName);
}

Engine::Routine GameManager::BootRoutine() {
  // Every failure of the start-up road ends the boot with its reason; none leaves the host
  // stepping frames that can never reach the scripts.
  try {
    auto settings = VornSettings::Ins();
    if (!settings) {
      ReportBootFailure("the settings record \"game.config\" is missing: the game cannot start");
      co_return;
    }
    SdkMgr::InitBugly(settings->iosBuglyID, settings->androidBuglyID);
    SdkMgr::UmengInit(settings->iosUmengID, settings->androidUmengID, settings->Channel);
    SdkMgr::ChannelSdk(0);
    SdkMgr::ChannelSdk(4);

    // A manager left from an earlier boot is retired before Ins moves on: its subscribers and quit
    // listeners go first, then its object.
    if (GameManager* older = Ins.get(); older && older != this) {
      older->RemoveAllTimer();
      Engine::Object::Destroy(older->gameObject());
    }
    Ins = this;

    if (settings->Channel == "Dev" || Tools::IsUseMouse) OpenLogViewer();

    co_await Engine::NextFrame{};
    co_await Engine::NextFrame{};
    co_await Engine::NextFrame{};

    Engine::GameObject* root = jsLogic ? Engine::Object::Instantiate(jsLogic.get()) : nullptr;
    if (!root) {
      ReportBootFailure("the boot object has no script root template (jsLogic)");
      co_return;
    }
    root->set_name("mainLogic");
    mainLogic = root;
    // The root outlives scene changes, which is why ReloadGame has to destroy it explicitly.
    Engine::Object::DontDestroyOnLoad(root);

    if (!checkUpdate && !checkUpdatePath.empty()) {
      // A boot scene that names a checker it does not hold would start the game past the update
      // unseen: that is content to mend, not a road to take quietly.
      Engine::GameObject* holder = Engine::GameObject::Find(checkUpdatePath);
      if (holder) checkUpdate = holder->GetComponent<CheckUpdate>();
      if (!checkUpdate) {
        ReportBootFailure("the boot scene's checkUpdate names \"" + checkUpdatePath + "\", " +
                          (holder ? "which holds no CheckUpdate" : "which is not in the scene") +
                          ": the game cannot start");
        co_return;
      }
    }
    if (CheckUpdate* check = checkUpdate.get()) {
      // Without its view (a missing or damaged interface package) the checker cannot run, and
      // starting the game past it would skip the update unseen.
      if (!check->update) {
        ReportBootFailure("the update screen could not be built: the game cannot start");
        co_return;
      }
      // The checker calls LoadLogic itself once the content is current.
      const Engine::RoutineHandle flow = check->StartRoutine(check->StartUpdate([] {
        // Looks the manager up again when called, so the callback does nothing once ReloadGame has
        // reset Ins.
        if (GameManager* gm = Ins.get()) gm->LoadLogic();
      }));
      // When the flow has ended, an error it left behind is fetched and rethrown, so the catch
      // below reports it as a boot failure.
      co_await flow;
      // A checker that failed on its way (a writable folder it cannot write) never calls back.
      if (auto error = Engine::RoutineScheduler::TakeFailure(flow)) std::rethrow_exception(error);
    } else {
      LoadLogic();
    }

    // RemoveAllTimer takes this subscription away again at reload, and the next manager adds its
    // own during its boot.
    AddUpdate(OnUpdateHandler::Bind<&EffectMgr::Update>(&EffectMgr::Ins()));
    Engine::Physics::autoSimulation = false;
    Engine::Object::DontDestroyOnLoad(gameObject());
    co_await Engine::NextFrame{};
  } catch (const std::exception& e) {
    // Covers the whole routine, including the exceptions thrown by OpenLogViewer and those carried
    // over from the checker.
    ReportBootFailure(std::string("the start-up road failed: ") + e.what());
  }
}

void GameManager::LoadLogic() { StartRoutine(LoadLogicRoutine()); }

Engine::Routine GameManager::LoadLogicRoutine() {
  // Declared outside the try block because the wait further down still needs it.
  std::shared_ptr<JS::TaskSource<void>> init;
  try {
    // The order matters: content is unpacked, the scene hook set and the path transform installed
    // before the script host's Init, which may already load scenes and assets.
    InitRes();
    InstallSceneHook();
    DevicePerformanceUtil::OnAwake();
    // Has its own handler because a catalog that cannot be cleared is only a warning; the other
    // failures in this block end the boot.
    try {
      CatalogReset::Clear();
    } catch (const std::exception& e) {
      Engine::Log::Warning(e.what());
    }
    // Files in the update folders override the packaged bundles.
    Engine::Catalog::SetInternalIdTransform(
        [](const Engine::ResourceLocation& location) { return LocaraHelper::GetResPath(location.InternalId); });
    // Set before the script host is looked up, so that a reload after a failed Init still takes
    // the session down; ReloadGame skips the clean-up while this is false.
    started = true;
    JS::JsBehaviour* host = mainLogic ? mainLogic->GetComponent<JS::JsBehaviour>() : nullptr;
    if (!host) throw std::runtime_error("the script root \"mainLogic\" has no JsBehaviour");
    init = host->Init();
  } catch (const std::exception& e) {
    ReportBootFailure(std::string("LoadLogic failed: ") + e.what());
    co_return;
  }
  // The condition holds its own copy of the shared pointer, so the task source lives through the
  // wait even if the host lets go of it.
  const Engine::WaitUntil completed{[init] { return init->IsCompleted(); }};
  co_await completed;
  // A faulted task counts as completed too, so success has to be told from failure after the wait.
  if (init->IsFaulted()) {
    ReportBootFailure("LoadLogic failed: " + init->ErrorText());
    co_return;
  }
  Engine::Log::Info("LoadLogic");
  // The checker goes only after the scripts have come up. With it gone, Version() answers from the
  // settings record.
  if (CheckUpdate* check = checkUpdate.get()) Engine::Object::Destroy(check->gameObject());
  checkUpdate = nullptr;
}

void GameManager::InstallSceneHook() {
  // Removing first leaves a single hook however often this is called; two hooks would add the
  // camera components twice. The manager itself is the key by which the hook is found again.
  RemoveSceneHook();
  sceneHook_ = Engine::SceneManager::sceneLoaded.Add(
      [this](Engine::Scene scene, Engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); }, this);
}

void GameManager::RemoveSceneHook() { Engine::SceneManager::sceneLoaded.RemoveKey(this); }

// Gives each camera found under the scene's roots its post-effect and shadow switches. It runs
// once per scene load, so cameras instantiated later are not reached.
void GameManager::OnSceneLoaded(Engine::Scene scene, Engine::LoadSceneMode) {
  for (Engine::GameObject* root : scene.GetRootGameObjects()) {
    for (auto* data : root->GetComponentsInChildren<Engine::PipelineCameraData>(false)) {
      Engine::GameObject* camera = data->gameObject();
      camera->AddComponent<PostEffectSwitch>();
      camera->AddComponent<Util::RenderShadowSwitch>();
    }
  }
}

// The request flags are read last, so a Reload or GCCollect set by a timer or a subscriber is
// served in the same frame.
void GameManager::Update() {
  TimerManager::Tick(Engine::Time::deltaTime);
  if (Engine::Input::GetKeyDown(Engine::KeyCode::A)) SwitchToPortraitResolution();
  if (!OnUpdate.Empty()) {
    // A subscriber that throws must not keep the beams, the sampling and the request flags below
    // from being served.
    try {
      OnUpdate.Invoke(Engine::Time::deltaTime);
    } catch (const std::exception& e) {
      ReportHubError(e);
    }
  }
  BeamMgr::Ins().Update();
  SampleFrameRate();
  if (Reload) {
    // The flag is cleared even while a reload is running, so a second request is swallowed instead
    // of starting another one. reloading_ is not reset here, because ReloadGame ends by destroying
    // this manager.
    Reload = false;
    if (!reloading_) {
      reloading_ = true;
      StartRoutine(ReloadGame());
    }
  }
  if (GCCollect) {
    GCCollect = false;
    JS::JsBehaviour::CollectGarbage();
  }
}

void GameManager::ReportHubError(const std::exception& error) {
  // A script that has run its heap out runs no more: the game cannot go on.
  if (JS::ScriptEnvironment* env = JS::JsBehaviour::SharedEnvironment(); env && env->HeapExhausted()) {
    // With the heap exhausted, the first error becomes the boot failure if there is none yet, and
    // the following ones are dropped.
    if (bootFailure.empty()) ReportBootFailure(JS::Describe(error));
    return;
  }
  // The same error in frame after frame (a handler that throws every frame) is one report.
  std::string text = JS::Describe(error);
  const std::int64_t frame = Engine::Time::frameCount;
  // The frame is noted for repeats as well, so an unbroken run stays silent: the same error in
  // frames 10, 11 and 12 gives one line, and in frame 20 it is reported again. A different text is
  // reported at once.
  const bool repeated = text == lastHubError_ && frame <= lastHubErrorFrame_ + 1;
  lastHubErrorFrame_ = frame;
  if (repeated) return;
  lastHubError_ = std::move(text);
  Debuger::LogError(lastHubError_);
}

void GameManager::SampleFrameRate() {
  const float now = static_cast<float>(Engine::Time::realtimeSinceStartup());
  const float d = now - lastSample;
  lastSample = now;
  // A frame that took no measurable time has no rate; it would turn the mean infinite.
  if (d > 0) {
    frames += 1;
    timeleft -= d;
    accum += 1 / d;
  }
  // Closes the interval once its time is used up and at least one frame was counted, which also
  // rules out a division by zero. The result is the mean of the per-frame rates: frames of 0.5 s
  // and 0.25 s give (2 + 4) / 2 = 3.
  if (frames > 0 && !(timeleft > 0)) {
    fps = accum / frames;
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
  }
  // Adds the last published mean once per Update, not the rate of this single frame.
  if (record) {
    count += 1;
    totleFps += fps;
  }
}

void GameManager::SwitchToPortraitResolution() {
  const int h = Engine::Screen::height();
  // Keeps a 9:16 window within the current height, in whole numbers: 1080 gives 9720 / 16 = 607 by
  // 1080. From 1280 upwards the size is fixed.
  if (h < 1280) Engine::Screen::SetResolution(h * 9 / 16, h, false);
  else Engine::Screen::SetResolution(720, 1280, false);
  Engine::Screen::SetFullScreen(false);
  Engine::Screen::SetFullScreenMode(Engine::FullScreenMode::Windowed);
}

// Spreads the reload over several frames. The scene hook goes first, then effects, assets and
// bullets, then the interface and the script host, and the file service last.
Engine::Routine GameManager::ReloadGame() {
  co_await Engine::NextFrame{};
  co_await Engine::NextFrame{};
  if (started) {
    RemoveSceneHook();
    EffectMgr::Ins().Destroy();
    LoadMgr::Ins().Destroy();
    BulletMgr::Ins().Destroy();
    LoadMgr::Ins().RemoveResourceLocators();
    Engine::UI::UITween::KillAll();
    // A failure while the interface is cleared is only logged, so the rest of the session is still
    // taken down.
    try {
      Engine::UI::UIRoot::Ins().RemoveChildren(true);
    } catch (const std::exception& e) {
      Engine::Log::Warning(e.what());
    }
    if (JS::JsBehaviour* host = mainLogic ? mainLogic->GetComponent<JS::JsBehaviour>() : nullptr) {
      // The host is disabled and cleared while its object still exists; the script root is
      // destroyed a few steps later.
      host->set_enabled(false);
      host->Clear();
    }
    Engine::UI::UITimers::Clear();
    TimerManager::Ins().Clear();
    Engine::Object::Destroy(mainLogic.get());
    Engine::UI::UIPackage::RemoveAllPackages();
    RemoveAllTimer();
    FileUtils::Ins().destroyInstance();
  }
  // Reset before the wait, so the manager of the next boot finds no older one to retire.
  Ins = nullptr;
  co_await Engine::NextFrame{};
  set_enabled(false);
  // BootRoutine marked this object to survive scene loads, so loading "Main" would not remove it.
  Engine::Object::Destroy(gameObject());
  Engine::SceneManager::LoadScene("Main");
}

void GameManager::OnApplicationQuit() {
  // Works on a copy, because a listener may add or clear listeners while the loop runs, which
  // would invalidate its iterators.
  const auto listeners = onAppQuit;
  for (const auto& listener : listeners)
    if (listener) listener();
}

void GameManager::OnDestroy() {
  RemoveAllTimer();
  // The hook captures this manager by pointer, so it must be gone before the object is.
  RemoveSceneHook();
  DevicePerformanceUtil::OnDestroy();
}

static const bool registered = [] {
  Engine::ComponentRegistry::Register<GameManager>("GameManager")
      .Field("jsLogic", [](GameManager& gm, const nlohmann::json& value) { gm.jsLogic = BootScene::ReadTemplate(value); })
      .Field("fps", &GameManager::fps)
      .Field("checkUpdate", [](GameManager& gm, const nlohmann::json& value) {
        // Only the path is kept, as the named object may not have been created yet while the scene
        // is being read. BootRoutine finds it later.
        gm.checkUpdatePath = value.get<std::string>();
      });
  return true;
}();
