// Handing a pooled instance out and taking it back, against instantiating and destroying the
// same template, 100,000 pairs per run.
#include <benchmark/benchmark.h>

#include "BenchTemplates.h"

#include "assets/Kelvarn.h"
#include "assets/SpawnPool.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr int kPairs = 100000;

void BM_PoolSpawnDespawn(benchmark::State& state) {
  Engine::Reset();
  auto* pool = Tessarine::Kelvarn::Pools.Create("Bench");
  auto* prefab = BenchTemplates::MakeSpark();
  pool->Despawn(pool->Spawn(prefab, Engine::Vector3::zero, Engine::Quaternion::identity), pool->transform());
  for (auto _ : state) {
    for (int i = 0; i < kPairs; ++i) {
      auto* inst = pool->Spawn(prefab, Engine::Vector3(1, 2, 3), Engine::Quaternion::identity);
      pool->Despawn(inst, pool->transform());
    }
  }
  state.SetItemsProcessed(state.iterations() * kPairs);
  Engine::Reset();
}
BENCHMARK(BM_PoolSpawnDespawn)->Unit(benchmark::kMillisecond);

void BM_InstantiateDestroy(benchmark::State& state) { BenchTemplates::InstantiateDestroy(state, kPairs); }
BENCHMARK(BM_InstantiateDestroy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
