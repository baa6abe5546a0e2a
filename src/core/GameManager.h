#pragma once
// The boot object's component. It runs the start-up road that ends with the script host
// running the root module, owns the frame step (timers, update hub, beams, frame-rate
// sampling), runs timed callbacks, tears everything down and boots "Main" again when scripts
// ask for a reload, and relays application quit. One instance is live at a time: `Ins`.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "core/OnUpdateHandler.h"
#include "core/UpdateHub.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"

namespace JS {
class JsBehaviour;
}

class CheckUpdate;

class GameManager : public Engine::Cloneable<GameManager, Engine::Behaviour> {
 public:
  using QuitListener = std::function<void()>;

  GameManager() = default;
  // A copy carries the values set in the scene, never the live state of the original.
  GameManager(const GameManager& other);

  // The live instance; set by the boot routine, cleared by the reload routine.
  static inline Engine::Ref<GameManager> Ins;

  Engine::Ref<Engine::Component> studioListener;
  // The script root template: an object carrying a JsBehaviour.
  Engine::Ref<Engine::GameObject> jsLogic;
  // The boot scene's update checker, when it has one: the update flow runs before LoadLogic.
  // A scene names it by the path of its object ("checkUpdate": "UpdateRoot").
  Engine::Ref<CheckUpdate> checkUpdate;
  std::string checkUpdatePath;
  // One-shot requests from scripts, consumed by the next frame step.
  bool Reload = false;
  bool GCCollect = false;
  float fps = 15;

  void AddUpdate(OnUpdateHandler action);
  void RemoveUpdate(const OnUpdateHandler& action);
  // Calls cb once after dt seconds of scaled game time, unless this object is gone by then.
  void Wait(float dt, std::function<void()> cb);
  void AddAppQuitListener(QuitListener listener);
  void RemoveAllTimer();
  void SetListenerPosition(Engine::Vector3 pos);
  std::string Version() const;
  int StartRecord(bool ret);

  static void InitRes();
  // The second half of the start-up road: runs up to its wait for the script host and returns.
  void LoadLogic();
  Engine::Routine ReloadGame();
  void OnSceneLoaded(Engine::Scene scene, Engine::LoadSceneMode mode);

  // Why the start-up road stopped, for the host app's exit code; empty while it is sound.
  static const std::string& BootFailure();
  // The start-up road has reached the script host (set by LoadLogic).
  static bool Started() { return started; }

  std::size_t UpdateHandlerCount() const { return OnUpdate.Count(); }
  // Who the hub's handlers stand for, in the order they are called.
  std::vector<OnUpdateHandler::Identity> UpdateOrder() const { return OnUpdate.Order(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  friend struct GameManagerTestPeer;

  Engine::Routine BootRoutine();
  Engine::Routine LoadLogicRoutine();
  Engine::Routine WaitRoutine(float dt, std::function<void()> cb);
  void SwitchToPortraitResolution();
  void OpenLogViewer();
  void SampleFrameRate();
  void InstallSceneHook();
  void RemoveSceneHook();
  static void ReportBootFailure(const std::string& what);
  void ReportHubError(const std::exception& error);

  Engine::Ref<Engine::GameObject> mainLogic;
  UpdateHub OnUpdate;
  float updateInterval = 1;
  float accum = 0;
  float frames = 0;
  float timeleft = 0;
  float lastSample = 0;
  bool record = false;
  int count = 0;
  float totleFps = 0;
  static inline bool started = false;
  static inline std::string bootFailure;
  std::vector<QuitListener> onAppQuit;

  int sceneHook_ = 0;
  bool reloading_ = false;
  // The hub's last error and the frame it was last seen in: an error that repeats frame after
  // frame is logged once.
  std::string lastHubError_;
  std::int64_t lastHubErrorFrame_ = -2;
};
