// The spawn helper with the asset loader's hooks installed (pooled spawn and removal) against
// the same helper without hooks (instantiate and destroy) and against plain instantiate and
// immediate destroy of the same template. 10,000 spawn/removal pairs per run.
#include <benchmark/benchmark.h>

#include "BenchTemplates.h"

#include <utility>

#include "assets/LoadMgr.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "skill/TransformUtility.h"

namespace {

constexpr int kPairs = 10000;

void BM_SpawnHelperWithPoolHooks(benchmark::State& state) {
  Engine::Reset();
  LoadMgr::Ins();  // installs the pooled spawn and removal
  auto* prefab = BenchTemplates::MakeSpark();
  TransformUtility::Remove(TransformUtility::Load(prefab));
  Engine::step(1.0f / 60);
  for (auto _ : state) {
    for (int i = 0; i < kPairs; ++i)
      TransformUtility::Remove(TransformUtility::Load(prefab, Engine::Vector3(1, 2, 3), Engine::Quaternion::identity));
  }
  state.SetItemsProcessed(state.iterations() * kPairs);
  Engine::Reset();
}
BENCHMARK(BM_SpawnHelperWithPoolHooks)->Unit(benchmark::kMillisecond);

void BM_SpawnHelperWithoutHooks(benchmark::State& state) {
  Engine::Reset();
  auto loadFunc = std::exchange(TransformUtility::loadFunc, nullptr);
  auto removeFunc = std::exchange(TransformUtility::removeFunc, nullptr);
  auto* prefab = BenchTemplates::MakeSpark();
  for (auto _ : state) {
    for (int i = 0; i < kPairs; ++i)
      TransformUtility::Remove(TransformUtility::Load(prefab, Engine::Vector3(1, 2, 3), Engine::Quaternion::identity));
    Engine::step(1.0f / 60);  // carries out the deferred destruction
  }
  state.SetItemsProcessed(state.iterations() * kPairs);
  TransformUtility::loadFunc = std::move(loadFunc);
  TransformUtility::removeFunc = std::move(removeFunc);
  Engine::Reset();
}
BENCHMARK(BM_SpawnHelperWithoutHooks)->Unit(benchmark::kMillisecond);

void BM_PlainInstantiateDestroy(benchmark::State& state) { BenchTemplates::InstantiateDestroy(state, kPairs); }
BENCHMARK(BM_PlainInstantiateDestroy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
