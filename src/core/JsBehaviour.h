#pragma once
// The script host on the script root: creates the one shared script environment, declares the
// callback shapes scripts may hand to host members, runs the root module's init and relays
// the frame step, application pause and destruction to the callbacks the scripts set on it.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/js/Callback.h"
#include "engine/js/HostTask.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

namespace JS {

class ScriptEnvironment;
class JsLoader;

class JsBehaviour : public Engine::Cloneable<JsBehaviour, Engine::Behaviour> {
 public:
  JsBehaviour();
  // A copy carries the module name set in the scene, never the script state of the original.
  JsBehaviour(const JsBehaviour& other);
  ~JsBehaviour() override;

  std::string ModuleName;
  Action JsStart;
  Action JsUpdate;
  Action JsOnDestroy;
  Callback<void(bool)> JsOnApplicationPause;

  // Runs the root module: subscribes OnUpdate, waits for the environment, calls the module's
  // init and the start callback, then completes 100 ms later. Fails when the environment
  // could not be created or the module, its init or the start callback throws.
  std::shared_ptr<TaskSource<void>> Init();
  // Ends the script host: drops the callbacks, leaves the update hub, disposes the environment.
  void Clear();
  void RegisterEvent();
  // The callback shapes RegisterEvent declares, in its order (one shape appears twice).
  static const std::vector<std::type_index>& CallbackShapes();
  void OnUpdate(float dt);

  // The shared environment, or nullptr while there is none.
  static ScriptEnvironment* SharedEnvironment();
  // A full collection of the shared environment (the game manager's GCCollect).
  static void CollectGarbage();
  // The text evaluated by Init for a module name.
  static std::string InitText(const std::string& moduleName);

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  friend struct JsBehaviourTestPeer;
  using EnvironmentFactory = std::function<std::shared_ptr<ScriptEnvironment>(std::shared_ptr<JsLoader>, int port)>;
  // How the shared environment is made; tests replace it to see the host handle a failure.
  static EnvironmentFactory& MakeEnvironment();

  struct Creation;
  Engine::Routine InitRoutine(std::shared_ptr<TaskSource<void>> task);
  void CreationStep();

  std::shared_ptr<Creation> creation_;
  int subscriptions_ = 0;
  std::shared_ptr<const void> alive_;
};

}  // namespace JS
