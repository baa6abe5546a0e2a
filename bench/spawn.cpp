// The spawn helper with the asset loader's hooks installed (pooled spawn and removal) against
// the same helper without hooks (instantiate and destroy) and against plain instantiate and
// immediate destroy of the same template, 1,000 spawn/removal pairs per run; then the pooled
// pairs while N other instances spawned through the helper are out (0 to 100,000), whose cost
// must not rise with N.
#include <benchmark/benchmark.h>

#include "BenchTemplates.h"
#include "Ratio.h"

#include <utility>

#include "assets/LoadMgr.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "skill/TransformUtility.h"

namespace {

constexpr int kPairs = 1000;

void BM_SpawnHelperWithPoolHooks(benchmark::State& state) {
  Engine::Reset();
  LoadMgr::Ins();  // installs the pooled spawn and removal
  auto* prefab = BenchTemplates::MakeSpark();
  TransformUtility::Remove(TransformUtility::Load(prefab));
  Engine::step(1.0f / 60);
  for (int i = 0; i < state.range(0); ++i) TransformUtility::Load(prefab, Engine::Vector3(1, 2, 3), Engine::Quaternion::identity);
  TransformUtility::Remove(TransformUtility::Load(prefab));  // one waiting, reused by every pair
  for (auto _ : state) {
    for (int i = 0; i < kPairs; ++i)
      TransformUtility::Remove(TransformUtility::Load(prefab, Engine::Vector3(1, 2, 3), Engine::Quaternion::identity));
  }
  state.SetItemsProcessed(state.iterations() * kPairs);
  Engine::Reset();
}
BENCHMARK(BM_SpawnHelperWithPoolHooks)->Arg(0)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_SpawnHelperWithoutHooks)->Unit(benchmark::kMicrosecond);

void BM_PlainInstantiateDestroy(benchmark::State& state) { BenchTemplates::InstantiateDestroy(state, kPairs); }
BENCHMARK(BM_PlainInstantiateDestroy)->Unit(benchmark::kMicrosecond);

const BenchRatio::Watch kPooled("BM_SpawnHelperWithPoolHooks/0", "BM_PlainInstantiateDestroy");
const BenchRatio::Watch kUnpooled("BM_SpawnHelperWithoutHooks", "BM_PlainInstantiateDestroy");
const BenchRatio::Watch kFlat("BM_SpawnHelperWithPoolHooks/100000", "BM_SpawnHelperWithPoolHooks/0", "flat");

}  // namespace

VORN_BENCHMARK_MAIN();
