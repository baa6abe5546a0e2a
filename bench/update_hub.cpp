// The update hub's cost per frame beside the same calls made without it: 1,000 host handlers
// (against a plain list of std::functions, and against an inlined loop), and 1,000 script
// handlers subscribed as scripts subscribe them (against the engine's bare Function::Call of
// the same functions in an entered scope). Then the cost of editing the hub with few and with
// many handlers subscribed: one handler taken out at a random place and put back, and the
// subscription and removal of all of them.
#include <benchmark/benchmark.h>
#include <v8.h>

#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "Ratio.h"
#include "core/UpdateHub.h"
#include "engine/js/Callback.h"
#include "engine/js/MemoryLoader.h"
#include "engine/js/ScriptEnvironment.h"
#include "engine/js/V8State.h"

namespace {

constexpr int kHandlers = 1000;
constexpr float kFrame = 1.0f / 60;

struct HostHandler {
  float sum = 0;
  void Update(float dt) { sum += dt; }
};

void BM_HostHandlersThroughHub(benchmark::State& state) {
  std::vector<HostHandler> handlers(kHandlers);
  UpdateHub hub;
  for (auto& h : handlers) hub.Add(OnUpdateHandler::Bind<&HostHandler::Update>(&h));
  for (auto _ : state) {
    hub.Invoke(kFrame);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(BM_HostHandlersThroughHub);

void BM_HostHandlersFunctionList(benchmark::State& state) {
  std::vector<HostHandler> handlers(kHandlers);
  std::vector<std::function<void(float)>> list;
  for (auto& h : handlers) list.emplace_back([p = &h](float dt) { p->Update(dt); });
  for (auto _ : state) {
    for (const auto& f : list) f(kFrame);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(BM_HostHandlersFunctionList);

void BM_HostHandlersInlined(benchmark::State& state) {
  std::vector<HostHandler> handlers(kHandlers);
  for (auto _ : state) {
    for (auto& h : handlers) {
      benchmark::DoNotOptimize(&h);
      h.Update(kFrame);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(BM_HostHandlersInlined);

// 1,000 script functions, each converted to a host callback as AddUpdate converts them.
struct ScriptHandlers {
  ScriptHandlers() : env(std::make_shared<JS::MemoryLoader>()) {
    env.DeclareShape<void(float)>();
    env.Eval("globalThis.total = 0; globalThis.handlers = [];"
             "for (let i = 0; i < 1000; ++i) handlers.push(function (dt) { total += dt; });",
             "handlers");
    for (int i = 0; i < kHandlers; ++i) {
      callbacks.push_back(env.Eval<JS::Callback<void(float)>>("handlers[" + std::to_string(i) + "]", "handler"));
    }
  }
  ~ScriptHandlers() {
    callbacks.clear();
    env.Dispose();
  }
  JS::ScriptEnvironment env;
  std::vector<JS::Callback<void(float)>> callbacks;
};

void BM_ScriptHandlersThroughHub(benchmark::State& state) {
  ScriptHandlers script;
  UpdateHub hub;
  static const char tag = 0;  // as the game manager's binding subscribes them
  for (auto& cb : script.callbacks) hub.Add(OnUpdateHandler([cb](float dt) { cb(dt); }, {cb.Identity(), &tag}));
  for (auto _ : state) hub.Invoke(kFrame);
  state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(BM_ScriptHandlersThroughHub);

// The same functions called by the engine directly: scopes entered once per pass, the frame
// time made once, one exception guard for the pass (the hub's pass also ends at the first
// exception).
void BM_ScriptFunctionsBareCall(benchmark::State& state) {
  ScriptHandlers script;
  JS::detail::EnvState* env = script.env.State();
  v8::Isolate* isolate = env->isolate;
  std::vector<v8::Global<v8::Function>> functions;
  {
    v8::Isolate::Scope isolateScope(isolate);
    v8::HandleScope handleScope(isolate);
    auto context = env->Context();
    v8::Context::Scope contextScope(context);
    auto array = context->Global()->Get(context, JS::detail::Str(isolate, "handlers")).ToLocalChecked().As<v8::Array>();
    for (int i = 0; i < kHandlers; ++i)
      functions.emplace_back(isolate, array->Get(context, i).ToLocalChecked().As<v8::Function>());
  }
  for (auto _ : state) {
    v8::Isolate::Scope isolateScope(isolate);
    v8::HandleScope handleScope(isolate);
    auto context = env->Context();
    v8::Context::Scope contextScope(context);
    v8::TryCatch tc(isolate);
    v8::Local<v8::Value> dt = v8::Number::New(isolate, kFrame);
    for (auto& f : functions) {
      if (f.Get(isolate)->Call(context, v8::Undefined(isolate), 1, &dt).IsEmpty()) {
        state.SkipWithError("a handler threw");
        break;
      }
    }
  }
  for (auto& f : functions) f.Reset();
  state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(BM_ScriptFunctionsBareCall);

// One handler taken out at a random place and put back (so it moves to the end), among N.
void BM_HubEditAmong(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0)) + 1;
  std::vector<HostHandler> handlers(static_cast<std::size_t>(count));
  UpdateHub hub;
  for (auto& h : handlers) hub.Add(OnUpdateHandler::Bind<&HostHandler::Update>(&h));
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> pick(0, count - 1);
  for (auto _ : state) {
    auto handler = OnUpdateHandler::Bind<&HostHandler::Update>(&handlers[static_cast<std::size_t>(pick(rng))]);
    hub.Remove(handler);
    hub.Add(handler);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HubEditAmong)->Arg(100)->Arg(10000);

// Subscribing N handlers to an empty hub one by one, and taking them off again.
void BM_HubSubscribe(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  std::vector<HostHandler> handlers(count);
  for (auto _ : state) {
    UpdateHub hub;
    for (auto& h : handlers) hub.Add(OnUpdateHandler::Bind<&HostHandler::Update>(&h));
    for (auto& h : handlers) hub.Remove(OnUpdateHandler::Bind<&HostHandler::Update>(&h));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HubSubscribe)->Arg(100)->Arg(10000);

const BenchRatio::Watch kHost("BM_HostHandlersThroughHub", "BM_HostHandlersFunctionList", "1.16x");
const BenchRatio::Watch kInlined("BM_HostHandlersThroughHub", "BM_HostHandlersInlined");
const BenchRatio::Watch kScript("BM_ScriptHandlersThroughHub", "BM_ScriptFunctionsBareCall", "1.5x");
const BenchRatio::Watch kEdits("BM_HubEditAmong/10000", "BM_HubEditAmong/100", "flat");
const BenchRatio::Watch kSubscribe("BM_HubSubscribe/10000", "BM_HubSubscribe/100", "flat", BenchRatio::Per::Item);

}  // namespace

VORN_BENCHMARK_MAIN();
