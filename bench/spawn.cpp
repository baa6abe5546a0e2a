// The spawn helper with the asset loader's hooks installed (pooled spawn and removal) against
// the same helper without hooks (instantiate and destroy) and against plain instantiate and
// immediate destroy of the same template. 10,000 spawn/removal pairs per run.
#include <benchmark/benchmark.h>

#include <utility>

#include "assets/LoadMgr.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "foundation/TransformUtility.h"

namespace {

constexpr int kPairs = 10000;

// A root with two children, the shape of a small hit effect.
Engine::GameObject* MakeTemplate() {
  auto* root = Engine::GameObject::CreateTemplate("Spark");
  for (const char* name : {"Core", "Glow"}) {
    auto* child = Engine::GameObject::CreateTemplate(name);
    child->transform()->SetParent(root->transform(), false);
  }
  return root;
}

void BM_SpawnHelperWithPoolHooks(benchmark::State& state) {
  Engine::Reset();
  LoadMgr::Ins();  // installs the pooled spawn and removal
  auto* prefab = MakeTemplate();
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
  auto* prefab = MakeTemplate();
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

void BM_PlainInstantiateDestroy(benchmark::State& state) {
  Engine::Reset();
  auto* prefab = MakeTemplate();
  for (auto _ : state) {
    for (int i = 0; i < kPairs; ++i)
      Engine::Object::DestroyImmediate(
          Engine::Object::Instantiate(prefab, Engine::Vector3(1, 2, 3), Engine::Quaternion::identity));
  }
  state.SetItemsProcessed(state.iterations() * kPairs);
  Engine::Reset();
}
BENCHMARK(BM_PlainInstantiateDestroy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
