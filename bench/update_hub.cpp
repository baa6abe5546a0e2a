// The update hub's cost per frame against the same calls made directly: 1,000 host handlers
// and 1,000 script handlers. The ratio of each hub case to its direct case is the figure to
// watch.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/UpdateHub.h"
#include "engine/js/Callback.h"
#include "engine/js/MemoryLoader.h"
#include "engine/js/ScriptEnvironment.h"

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

void BM_HostHandlersDirect(benchmark::State& state) {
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
BENCHMARK(BM_HostHandlersDirect);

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
  for (auto& cb : script.callbacks) hub.Add(OnUpdateHandler([cb](float dt) { cb(dt); }, {cb.Identity(), nullptr}));
  for (auto _ : state) hub.Invoke(kFrame);
  state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(BM_ScriptHandlersThroughHub);

void BM_ScriptHandlersDirect(benchmark::State& state) {
  ScriptHandlers script;
  for (auto _ : state)
    for (auto& cb : script.callbacks) cb(kFrame);
  state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(BM_ScriptHandlersDirect);

}  // namespace

BENCHMARK_MAIN();
