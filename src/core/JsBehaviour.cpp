#include "core/JsBehaviour.h"

#include <atomic>
#include <exception>
#include <mutex>

#include "battle/TowerProxy.h"
#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "core/JsLoader.h"
#include "core/VornSettings.h"
#include "engine/js/ScriptEnvironment.h"
#include "engine/js/ScriptException.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Product.h"
#include "engine/task/ThreadPool.h"
#include "net/NetWorkState.h"
#include "station/StationTask.h"

namespace JS {
namespace {

constexpr int kDebugPort = 9229;

std::shared_ptr<ScriptEnvironment>& Shared() {
  static std::shared_ptr<ScriptEnvironment> env;
  return env;
}

std::string Describe(const std::exception& e) {
  if (const auto* script = dynamic_cast<const ScriptException*>(&e)) {
    const auto& stack = script->Stack();
    if (stack.empty()) return script->Message();
    // A script stack starts with the message already.
    return stack.starts_with(script->Message()) ? stack : script->Message() + "\n" + stack;
  }
  return e.what();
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

JsBehaviour::JsBehaviour(const JsBehaviour& other)
    : Cloneable(other), ModuleName(other.ModuleName), creation_(std::make_shared<Creation>()),
      alive_(std::make_shared<int>(0)) {}

JsBehaviour::~JsBehaviour() = default;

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
  auto creation = creation_;
  auto loader = std::make_shared<JsLoader>();
  try {
    auto config = GameConfig::Ins();
    const bool debug = config && config->IsScriptDebug;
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
  Engine::ThreadPool::Post([creation, loader, env] {
    creation->loader = loader;
    creation->env.store(env, std::memory_order_release);
  });
}

void JsBehaviour::RegisterEvent() {
  auto& env = *Shared();
  // Shapes without a result, then shapes with one, in the order scripts have always had them.
  env.DeclareShape<void(JsBehaviour*, bool)>();
  env.DeclareShape<void(int)>();
  env.DeclareShape<void(Quivel::DotNetClient::NetWorkState)>();
  env.DeclareShape<void(std::string, bool, std::string)>();
  env.DeclareShape<void(std::string, std::string, std::string)>();
  env.DeclareShape<void(std::string, std::string, Engine::LogType)>();
  env.DeclareShape<void(bool)>();
  env.DeclareShape<void(float)>();
  env.DeclareShape<void(Engine::Ray)>();
  env.DeclareShape<void(std::string, float)>();
  env.DeclareShape<void(Engine::Scene, Engine::LoadSceneMode)>();
  env.DeclareShape<void(Engine::Scene)>();
  env.DeclareShape<void(Engine::Scene, Engine::Scene)>();
  // The connection state once more: the list has always held it twice.
  env.DeclareShape<void(Quivel::DotNetClient::NetWorkState)>();
  env.DeclareShape<void(double)>();
  env.DeclareShape<void(std::uint32_t)>();
  env.DeclareShape<void(std::int64_t)>();
  env.DeclareShape<void(std::uint64_t)>();
  env.DeclareShape<void(std::string)>();
  env.DeclareShape<void(int, std::string)>();
  env.DeclareShape<void(std::string, std::shared_ptr<Engine::Product>)>();
  env.DeclareShape<void(Engine::Vector2)>();
  env.DeclareShape<void(Engine::Vector3)>();
  env.DeclareShape<void(Engine::Vector4)>();
  env.DeclareShape<void(Engine::Quaternion)>();
  env.DeclareShape<void(Engine::Color)>();
  env.DeclareShape<void(Engine::Rect)>();
  env.DeclareShape<int()>();
  env.DeclareShape<int(int)>();
  env.DeclareShape<bool(int)>();
  env.DeclareShape<TowerProxy*(int)>();
  env.DeclareShape<int(int, int)>();
  env.DeclareShape<bool()>();
  env.DeclareShape<std::shared_ptr<HostTask>()>();
  env.DeclareShape<std::string(int)>();
  env.DeclareShape<std::string(std::string, bool, std::string)>();
  env.DeclareShape<float()>();
  env.DeclareShape<double()>();
  env.DeclareShape<std::uint32_t()>();
  env.DeclareShape<std::int64_t()>();
  env.DeclareShape<std::uint64_t()>();
  env.DeclareShape<std::string()>();
  env.DeclareShape<Engine::Vector2()>();
  env.DeclareShape<Engine::Vector3()>();
  env.DeclareShape<Engine::Vector4()>();
  env.DeclareShape<Engine::Quaternion()>();
  env.DeclareShape<Engine::Color()>();
  env.DeclareShape<Engine::Rect()>();
  env.DeclareShape<bool(Engine::LogType, Engine::Object*)>();
  env.DeclareShape<float(float, float, float, float)>();
  env.DeclareShape<bool(StationTask*)>();
}

std::shared_ptr<TaskSource<void>> JsBehaviour::Init() {
  auto task = std::make_shared<TaskSource<void>>();
  StartRoutine(InitRoutine(task));
  return task;
}

Engine::Routine JsBehaviour::InitRoutine(std::shared_ptr<TaskSource<void>> task) {
  try {
    GameManager::Ins->AddUpdate(OnUpdateHandler::BindGuarded<&JsBehaviour::OnUpdate>(this, alive_));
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
  if (!creation->env.load(std::memory_order_acquire)) {
    task->SetException("the script environment could not be created: " + creation->error);
    co_return;
  }
  try {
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
  co_await Engine::WaitForSecondsRealtime{0.1f};
  task->SetResult();
}

void JsBehaviour::OnUpdate(float) {
  if (auto& env = Shared()) env->Tick();
  if (JsUpdate) JsUpdate();
}

void JsBehaviour::OnApplicationPause(bool paused) {
  if (Shared() && JsOnApplicationPause) JsOnApplicationPause(paused);
}

void JsBehaviour::Clear() {
  // Keyed on what this host holds, not on the script's start callback, so that a reload
  // always disposes the environment and the next boot gets fresh scripts.
  if (!creation_->env.load(std::memory_order_acquire) && subscriptions_ == 0) return;
  JsStart = {};
  JsUpdate = {};
  if (auto* gm = GameManager::Ins.get()) {
    const auto handler = OnUpdateHandler::BindGuarded<&JsBehaviour::OnUpdate>(this, alive_);
    for (; subscriptions_ > 0; --subscriptions_) gm->RemoveUpdate(handler);
  }
  subscriptions_ = 0;
  JsOnDestroy = {};
  if (auto env = std::move(Shared())) env->Dispose();
  creation_->env.store(nullptr, std::memory_order_release);
}

void JsBehaviour::OnDestroy() {
  if (JsOnDestroy) {
    try {
      JsOnDestroy();
    } catch (const std::exception& e) {
      Engine::Log::Exception(Describe(e));
    }
  }
  Clear();
  JsStart = {};
  JsUpdate = {};
  JsOnDestroy = {};
  alive_.reset();
}

}  // namespace JS

static const bool registered = [] {
  Engine::ComponentRegistry::Register<JS::JsBehaviour>("JS.JsBehaviour").Field("ModuleName", &JS::JsBehaviour::ModuleName);
  return true;
}();
