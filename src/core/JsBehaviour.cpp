/*
 * Hosts the scripts of one scene object on top of a single script environment shared by the
 * process. Awake creates or reuses that environment, declares the callback shapes on it and
 * publishes the result through a creation record. Init subscribes to the game manager's frame
 * step, waits for that record, evaluates the root module and reports the outcome through a task.
 * From then on each frame ticks the environment before the scripts' update callback runs. Clear
 * undoes all of this and must run while the liveness token still exists, which is why OnDestroy
 * releases the token last.
 */
#include "core/JsBehaviour.h"

#include <atomic>
#include <exception>
#include <mutex>

#include "battle/TowerProxy.h"
#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "core/JsLoader.h"
#include "core/VornSettings.h"
#include "engine/js/BindingRegistry.h"
#include "engine/js/ScriptEnvironment.h"
#include "engine/js/ScriptException.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/RectOffset.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Product.h"
#include "engine/task/ThreadPool.h"
#include "engine/tween/PathOptions.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UILoader.h"
#include "engine/ui/UITreeNode.h"
#include "net/NetWorkState.h"
#include "station/StationTask.h"

namespace JS {
namespace {

constexpr int kDebugPort = 9229;

// Returned by reference because the creation step fills the slot and Clear moves the environment
// out of it.
std::shared_ptr<ScriptEnvironment>& Shared() {
  static std::shared_ptr<ScriptEnvironment> env;
  return env;
}

}  // namespace

// What the creation step hands to Init across threads: the environment reference is stored on
// a pool thread and read on the main thread, so it is published atomically; a failure is
// published the same way so that Init ends instead of waiting for ever.
struct JsBehaviour::Creation {
  std::atomic<ScriptEnvironment*> env{nullptr};
  std::shared_ptr<JsLoader> loader;
  std::atomic<bool> failed{false};
  std::string error;  // written before `failed` is set
};

JsBehaviour::JsBehaviour() : creation_(std::make_shared<Creation>()), alive_(std::make_shared<int>(0)) {}

// The copy gets its own creation record and liveness token, and its subscription count starts at
// 0, so clearing one host never removes the other's handler.
JsBehaviour::JsBehaviour(const JsBehaviour& other)
    : Cloneable(other), ModuleName(other.ModuleName), creation_(std::make_shared<Creation>()),
      alive_(std::make_shared<int>(0)) {}

JsBehaviour::~JsBehaviour() = default;

// The factory is itself a replaceable static; a replacement takes effect at the next creation step
// that finds no shared environment.
JsBehaviour::EnvironmentFactory& JsBehaviour::MakeEnvironment() {
  static EnvironmentFactory make = [](std::shared_ptr<JsLoader> loader, int port) {
    return std::make_shared<ScriptEnvironment>(std::move(loader), port);
  };
  return make;
}

ScriptEnvironment* JsBehaviour::SharedEnvironment() { return Shared().get(); }

void JsBehaviour::CollectGarbage() {
  if (auto& env = Shared()) env->CollectGarbage();
}

// Evaluates to the module's init function without calling it; Init makes the call so that it can
// pass arguments. Backslashes and single quotes are escaped to keep the name inside its literal:
// it's becomes require('it\'s').
std::string JsBehaviour::InitText(const std::string& moduleName) {
  std::string quoted;
  for (char c : moduleName) {
    if (c == '\\' || c == '\'') quoted.push_back('\\');
    quoted.push_back(c);
  }
  return "\r\n" + std::string(20, ' ') + "var m = require('" + quoted + "'); m.init;";
}

void JsBehaviour::Awake() { CreationStep(); }

void JsBehaviour::CreationStep() {
  // The pool task below holds this shared record instead of the host, so it stays valid if the
  // host is destroyed before the task runs.
  auto creation = creation_;
  auto loader = std::make_shared<JsLoader>();
  try {
    auto config = GameConfig::Ins();
    const bool debug = config && config->IsScriptDebug;
    // An environment that already exists is kept, and the new loader is then not handed to it.
    // Without a config, or with script debugging off, the port passed is -1.
    if (!Shared()) Shared() = MakeEnvironment()(loader, debug ? kDebugPort : -1);
    if (debug) Engine::Log::Info("Debug Conneted");
    RegisterEvent();
  } catch (const std::exception& e) {
    creation->error = Describe(e);
    creation->failed.store(true, std::memory_order_release);
    Engine::Log::Exception("unhandled error in the script host's creation step: " + creation->error);
    return;
  }
  ScriptEnvironment* env = Shared().get();
  // The loader is stored before the release store of env, so a thread that acquires a non-null env
  // also sees the loader.
  Engine::ThreadPool::Post([creation, loader, env] {
    creation->loader = loader;
    creation->env.store(env, std::memory_order_release);
  });
}

// Built once, on the first call. Entries are exact function types, so void(float) and void(double)
// are separate shapes and neither stands in for the other.
const std::vector<std::type_index>& JsBehaviour::CallbackShapes() {
  using namespace Engine;
  using Quivel::DotNetClient::NetWorkState;
  // Shapes without a result, then shapes with one, in the order scripts have always had them.
  // Each line is one declaration; a new shape goes where its group ends.
  static const std::vector<std::type_index> shapes = {
      typeid(void(JsBehaviour*, bool)),
      typeid(void(int)),
      typeid(void(NetWorkState)),
      typeid(void(std::string, bool, std::string)),
      typeid(void(std::string, std::string, std::string)),
      typeid(void(std::string, std::string, LogType)),
      typeid(void(bool)),
      typeid(void(float)),
      typeid(void(Ray)),
      typeid(void(std::string, float)),
      typeid(void(Scene, LoadSceneMode)),
      typeid(void(Scene)),
      typeid(void(Scene, Scene)),
      typeid(void(NetWorkState)),  // the connection state once more: the list has always held it twice
      typeid(void(int, std::shared_ptr<UI::UIObject>)),
      typeid(void(std::shared_ptr<UI::UITreeNode>, bool)),
      typeid(void(double)),
      typeid(void(std::uint32_t)),
      typeid(void(std::int64_t)),
      typeid(void(std::uint64_t)),
      typeid(void(std::string)),
      typeid(void(int, std::string)),
      typeid(void(std::string, std::shared_ptr<Product>)),
      typeid(void(Vector2)),
      typeid(void(Vector3)),
      typeid(void(Vector4)),
      typeid(void(Quaternion)),
      typeid(void(Color)),
      typeid(void(Rect)),
      typeid(void(PathOptions, std::shared_ptr<Tween>, Quaternion, Transform*)),
      // With a result.
      typeid(int()),
      typeid(int(int)),
      typeid(bool(int)),
      typeid(TowerProxy*(int)),
      typeid(int(int, int)),
      typeid(const TypeInfo*(BindingRegistry*, std::string, bool)),
      typeid(bool()),
      typeid(std::shared_ptr<HostTask>()),
      typeid(std::string(int)),
      typeid(std::shared_ptr<UI::UIComponent>()),
      typeid(std::shared_ptr<UI::UILoader>()),
      typeid(std::string(std::string, bool, std::string)),
      typeid(float()),
      typeid(double()),
      typeid(std::uint32_t()),
      typeid(std::int64_t()),
      typeid(std::uint64_t()),
      typeid(std::string()),
      typeid(Vector2()),
      typeid(Vector3()),
      typeid(Vector4()),
      typeid(Quaternion()),
      typeid(Color()),
      typeid(Rect()),
      typeid(RectOffset()),
      typeid(bool(LogType, Object*)),
      typeid(float(float, float, float, float)),
      typeid(bool(StationTask*)),
  };
  return shapes;
}

// Needs the shared environment to exist already, since the slot is dereferenced unchecked; the
// creation step calls it right after filling the slot.
void JsBehaviour::RegisterEvent() {
  auto& env = *Shared();
  for (const auto& shape : CallbackShapes()) env.DeclareShape(shape);
}

// Errors caught in the routine are delivered through the returned task, so the caller has to look
// at the task to learn of a failure.
std::shared_ptr<TaskSource<void>> JsBehaviour::Init() {
  auto task = std::make_shared<TaskSource<void>>();
  StartRoutine(InitRoutine(task));
  return task;
}

Engine::Routine JsBehaviour::InitRoutine(std::shared_ptr<TaskSource<void>> task) {
  try {
    GameManager::Ins->AddUpdate(OnUpdateHandler::BindGuarded<&JsBehaviour::OnUpdate>(this, alive_));
    // Counted only once AddUpdate has returned, so Clear removes exactly as many handlers as were
    // added.
    ++subscriptions_;
  } catch (const std::exception& e) {
    task->SetException(Describe(e));
    co_return;
  }
  auto creation = creation_;
  // Named, not a temporary of the co_await expression: the compiler mishandles the lifetime of
  // such temporaries across a suspension.
  const Engine::WaitUntil created{[creation] {
    return creation->env.load(std::memory_order_acquire) || creation->failed.load(std::memory_order_acquire);
  }};
  co_await created;
  // The wait ends on either flag, so a null env here means creation failed, and the acquire load
  // of that flag makes the error text readable.
  if (!creation->env.load(std::memory_order_acquire)) {
    task->SetException("the script environment could not be created: " + creation->error);
    co_return;
  }
  try {
    // An empty init is skipped without failing the task. JsStart is tested only after init has
    // run, because init receives this host and may set the callback.
    auto init = Shared()->Eval<Callback<void(JsBehaviour*, bool)>>(InitText(ModuleName), ModuleName);
    if (init) {
      auto settings = VornSettings::Ins();
      init(this, settings && settings->isVerify);
    }
    if (JsStart) JsStart();
  } catch (const std::exception& e) {
    task->SetException(Describe(e));
    co_return;
  }
  // Real time, so a scaled or paused game clock does not hold up the task's completion.
  co_await Engine::WaitForSecondsRealtime{0.1f};
  task->SetResult();
}

void JsBehaviour::OnUpdate(float) {
  if (auto& env = Shared()) env->Tick();
  if (JsUpdate) JsUpdate();
}

void JsBehaviour::OnApplicationPause(bool paused) {
  // Clear leaves this callback set, so the environment check is what stops a pause from calling
  // into scripts after disposal.
  if (Shared() && JsOnApplicationPause) JsOnApplicationPause(paused);
}

void JsBehaviour::Clear() {
  // Keyed on what this host holds, not on the script's start callback, so that a reload
  // always disposes the environment and the next boot gets fresh scripts.
  if (!creation_->env.load(std::memory_order_acquire) && subscriptions_ == 0) return;
  // Script callbacks are dropped before the environment is disposed, so none of these outlives the
  // engine it belongs to.
  JsStart = {};
  JsUpdate = {};
  if (auto* gm = GameManager::Ins.get()) {
    // Built from the same method, host and token as the handler added in Init, so that the hub can
    // match the two.
    const auto handler = OnUpdateHandler::BindGuarded<&JsBehaviour::OnUpdate>(this, alive_);
    for (; subscriptions_ > 0; --subscriptions_) gm->RemoveUpdate(handler);
  }
  subscriptions_ = 0;
  JsOnDestroy = {};
  // Moving out empties the shared slot before Dispose runs, so SharedEnvironment already returns
  // nullptr during disposal and the next creation step makes a new environment.
  if (auto env = std::move(Shared())) env->Dispose();
  creation_->env.store(nullptr, std::memory_order_release);
}

void JsBehaviour::OnDestroy() {
  if (JsOnDestroy) {
    // The scripts' last callback runs while the environment still exists; an exception from it is
    // logged so that the cleanup below still happens.
    try {
      JsOnDestroy();
    } catch (const std::exception& e) {
      Engine::Log::Exception(Describe(e));
    }
  }
  Clear();
  // Repeated here because Clear returns early, with the callbacks untouched, when the host holds
  // neither an environment nor a subscription.
  JsStart = {};
  JsUpdate = {};
  JsOnDestroy = {};
  alive_.reset();
}

}  // namespace JS

// The initializer runs during static initialization, registering the component name and the one
// field a scene can set.
static const bool registered = [] {
  Engine::ComponentRegistry::Register<JS::JsBehaviour>("JS.JsBehaviour").Field("ModuleName", &JS::JsBehaviour::ModuleName);
  return true;
}();
