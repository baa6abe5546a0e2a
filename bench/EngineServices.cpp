// Frames with many tasks waiting on the frame loop, and ray casts against a crowded world, so
// that later changes to the task queue or the collider list can be compared.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/loop/Engine.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/task/Task.h"
#include "engine/task/TaskWaits.h"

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

}  // namespace

BENCHMARK_MAIN();
