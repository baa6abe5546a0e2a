// 100,000 timers added with delays spread over the first two wheels, then stepped frame by
// frame until every one has fired.
#include <benchmark/benchmark.h>

#include "core/TimerManager.h"

namespace {
constexpr int kTimers = 100000;

void AddAndFire(benchmark::State& state) {
  for (auto _ : state) {
    TimerManager tm;
    int fired = 0;
    for (int i = 0; i < kTimers; ++i) tm.add((i * 37) % 60000, [&fired](int) { ++fired; });
    while (fired < kTimers) tm.tick(1.0f / 60.0f);
    benchmark::DoNotOptimize(fired);
  }
  state.SetItemsProcessed(state.iterations() * kTimers);
}
}  // namespace

BENCHMARK(AddAndFire)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
