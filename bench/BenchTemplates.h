#pragma once
// The template the spawn benchmarks share, and their baseline: plain instantiate and
// immediate destroy of it.
#include <benchmark/benchmark.h>

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"

namespace BenchTemplates {

// A root with two children, the shape of a small effect.
inline Engine::GameObject* MakeSpark() {
  auto* root = Engine::GameObject::CreateTemplate("Spark");
  for (const char* name : {"Core", "Glow"}) {
    auto* child = Engine::GameObject::CreateTemplate(name);
    child->transform()->SetParent(root->transform(), false);
  }
  return root;
}

inline void InstantiateDestroy(benchmark::State& state, int pairs) {
  Engine::Reset();
  auto* prefab = MakeSpark();
  for (auto _ : state) {
    for (int i = 0; i < pairs; ++i)
      Engine::Object::DestroyImmediate(
          Engine::Object::Instantiate(prefab, Engine::Vector3(1, 2, 3), Engine::Quaternion::identity));
  }
  state.SetItemsProcessed(state.iterations() * pairs);
  Engine::Reset();
}

}  // namespace BenchTemplates
