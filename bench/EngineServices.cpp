// Frames with many tasks waiting on the frame loop, picking ray casts among 100 to 10,000 boxes, and root
// objects made and destroyed in a crowded scene, so that later changes to the task queue, the
// casts' cells or the scene's roots can be compared. The cost of one root must not rise with
// the roots already there.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlaneCollider.h"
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

// Picks among `count` unit boxes on a square field, three apart, over a ground plane: the
// same 256 camera rays (down at 60 degrees towards random points of the field) whatever the
// count, so that the field grows but each ray meets as much of it. A cast among 10,000 must
// cost no more than twice a cast among 100.
void BM_RaycastAmongBoxes(benchmark::State& state) {
  Engine::Reset();
  const int count = static_cast<int>(state.range(0));
  const int side = static_cast<int>(std::lround(std::sqrt(count)));
  for (int i = 0; i < count; ++i) {
    auto* go = Engine::GameObject::Create("box");
    go->transform()->set_position({static_cast<float>(i % side) * 3, 0.5f, static_cast<float>(i / side) * 3});
    go->AddComponent<Engine::BoxCollider>();
  }
  Engine::GameObject::Create("ground")->AddComponent<Engine::PlaneCollider>();
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> across(0, static_cast<float>(side) * 3);
  std::vector<Engine::Ray> rays;
  for (int i = 0; i < 256; ++i) {
    const Engine::Vector3 target(across(rng), 0, across(rng));
    rays.emplace_back(target + Engine::Vector3(0, 20, -20 / std::sqrt(3.0f)), Engine::Vector3(0, -std::sqrt(3.0f), 1));
  }
  Engine::RaycastHit hit;
  for (auto _ : state)
    for (const auto& ray : rays) benchmark::DoNotOptimize(Engine::Physics::Raycast(ray, hit));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rays.size()));
  Engine::Reset();
}
BENCHMARK(BM_RaycastAmongBoxes)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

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

const BenchRatio::Watch kCasts("BM_RaycastAmongBoxes/10000", "BM_RaycastAmongBoxes/100", "2x");
const BenchRatio::Watch kRoots("BM_RootMadeAndDestroyedAmong/10000", "BM_RootMadeAndDestroyedAmong/10", "flat");

}  // namespace

VORN_BENCHMARK_MAIN();
