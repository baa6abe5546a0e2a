// Frames with many tasks waiting on the frame loop, ray casts against a crowded world, and root
// objects made and destroyed in a crowded scene, so that later changes to the task queue, the
// collider list or the scene's roots can be compared. The cost of one root must not rise with
// the roots already there.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/task/Task.h"
#include "engine/task/TaskWaits.h"
#include "Ratio.h"

namespace {

Engine::Task<void> WaitFrames(int frames) {
  for (int i = 0; i < frames; ++i) co_await Engine::Tasks::NextFrame();
}

// One frame in which `count` coroutines each wake from a next-frame wait and start another.
void BM_FrameWithTasksWaitingOneFrame(benchmark::State& state) {
  Engine::Reset();
  const int count = static_cast<int>(state.range(0));
  std::vector<Engine::Task<void>> tasks;
  tasks.reserve(count);
  for (int i = 0; i < count; ++i) tasks.push_back(WaitFrames(1 << 30));
  for (auto _ : state) Engine::step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * count);
  Engine::Reset();
}
BENCHMARK(BM_FrameWithTasksWaitingOneFrame)->Arg(10000);

// The nearest hit among `count` boxes spread along the ray.
void BM_RaycastAmongBoxes(benchmark::State& state) {
  Engine::Reset();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto* go = Engine::GameObject::Create("box");
    go->transform()->set_position(
        {static_cast<float>(i % 40) * 2, 0, static_cast<float>(i / 40) * 2});
    go->AddComponent<Engine::BoxCollider>();
  }
  Engine::RaycastHit hit;
  for (auto _ : state)
    benchmark::DoNotOptimize(Engine::Physics::Raycast({40, 10, 40}, Engine::Vector3::down, hit));
  state.SetItemsProcessed(state.iterations() * count);
  Engine::Reset();
}
BENCHMARK(BM_RaycastAmongBoxes)->Arg(1000);

// One of `count` roots, at a random place, destroyed at once and replaced by a new one.
void BM_RootMadeAndDestroyedAmong(benchmark::State& state) {
  Engine::Reset();
  std::vector<Engine::GameObject*> roots;
  for (int i = 0; i < state.range(0); ++i) roots.push_back(Engine::GameObject::Create("root"));
  std::mt19937 rng(3);
  for (auto _ : state) {
    auto& slot = roots[rng() % roots.size()];
    Engine::Object::DestroyImmediate(slot);
    slot = Engine::GameObject::Create("root");
  }
  state.SetItemsProcessed(state.iterations());
  Engine::Reset();
}
BENCHMARK(BM_RootMadeAndDestroyedAmong)->Arg(10)->Arg(10000);

const BenchRatio::Watch kRoots("BM_RootMadeAndDestroyedAmong/10000", "BM_RootMadeAndDestroyedAmong/10", "flat");

}  // namespace

VORN_BENCHMARK_MAIN();
