// The update hub's cost per frame against the same calls made directly. The ratio of the
// hub case to the direct case is the figure to watch.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/UpdateHub.h"

namespace {

constexpr int kHandlers = 1000;

struct HostHandler {
  float sum = 0;
  void Update(float dt) { sum += dt; }
};

void BM_HostHandlersThroughHub(benchmark::State& state) {
  std::vector<HostHandler> handlers(kHandlers);
  UpdateHub hub;
  for (auto& h : handlers) hub.Add(OnUpdateHandler::Bind<&HostHandler::Update>(&h));
  for (auto _ : state) {
    hub.Invoke(1.0f / 60);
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
      h.Update(1.0f / 60);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(BM_HostHandlersDirect);

}  // namespace

BENCHMARK_MAIN();
