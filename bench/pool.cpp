// Handing a pooled instance out and taking it back, against instantiating and destroying the
// same template; then the same pair while N other instances are out (0 to 100,000), as it
// comes (the instance stays under the pool object) and with the instance moved under another
// object while it is out, as the game moves its units and effects. The cost of a pair must
// not rise with N.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchTemplates.h"
#include "Ratio.h"

#include "assets/Kelvarn.h"
#include "assets/SpawnPool.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

constexpr int kPairs = 1000;

template <bool kReparent>
void BM_PoolPairWithOthersOut(benchmark::State& state) {
  Engine::Reset();
  auto* pool = Tessarine::Kelvarn::Pools.Create("Bench");
  auto* prefab = BenchTemplates::MakeSpark();
  auto* holder = Engine::GameObject::Create("Holder")->transform();
  pool->Despawn(pool->Spawn(prefab, Engine::Vector3::zero, Engine::Quaternion::identity), pool->transform());
  std::vector<Engine::Transform*> others;
  for (int i = 0; i < state.range(0); ++i)
    others.push_back(pool->Spawn(prefab, Engine::Vector3(1, 2, 3), Engine::Quaternion::identity));
  // One waiting instance, so that every pair reuses rather than makes one.
  pool->Despawn(pool->Spawn(prefab, Engine::Vector3::zero, Engine::Quaternion::identity), pool->transform());
  for (auto _ : state) {
    for (int i = 0; i < kPairs; ++i) {
      auto* inst = pool->Spawn(prefab, Engine::Vector3(1, 2, 3), Engine::Quaternion::identity);
      if constexpr (kReparent) inst->SetParent(holder, true);
      pool->Despawn(inst, pool->transform());
    }
  }
  state.SetItemsProcessed(state.iterations() * kPairs);
  Engine::Reset();
}
BENCHMARK(BM_PoolPairWithOthersOut<false>)->Name("BM_PoolPair")->Arg(0)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PoolPairWithOthersOut<true>)->Name("BM_PoolPairMovedOut")->Arg(0)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_InstantiateDestroy(benchmark::State& state) { BenchTemplates::InstantiateDestroy(state, kPairs); }
BENCHMARK(BM_InstantiateDestroy)->Unit(benchmark::kMicrosecond);

const BenchRatio::Watch kPooled("BM_PoolPair/0", "BM_InstantiateDestroy");
const BenchRatio::Watch kFlat("BM_PoolPair/100000", "BM_PoolPair/0", "flat");
const BenchRatio::Watch kFlatMoved("BM_PoolPairMovedOut/100000", "BM_PoolPairMovedOut/0", "flat");

}  // namespace

VORN_BENCHMARK_MAIN();
