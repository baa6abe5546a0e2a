// The cost of the frame loop itself: a frame over many components that do nothing, and a frame
// over many routines that each wait one frame.
#include <benchmark/benchmark.h>

#include "engine/loop/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace {

class Idle : public Engine::Cloneable<Idle, Engine::Behaviour> {
 protected:
  void Update() override {}
};

Engine::Routine WaitForever() {
  for (;;) co_await Engine::NextFrame{};
}

void FrameWithIdleComponents(benchmark::State& state) {
  Engine::Reset();
  for (int i = 0; i < state.range(0); ++i) Engine::GameObject::Create("idle")->AddComponent<Idle>();
  for (auto _ : state) Engine::step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Engine::Reset();
}
BENCHMARK(FrameWithIdleComponents)->Arg(1000);

void FrameWithRoutinesWaitingAFrame(benchmark::State& state) {
  Engine::Reset();
  Idle* host = Engine::GameObject::Create("host")->AddComponent<Idle>();
  for (int i = 0; i < state.range(0); ++i) host->StartRoutine(WaitForever());
  for (auto _ : state) Engine::step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Engine::Reset();
}
BENCHMARK(FrameWithRoutinesWaitingAFrame)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
