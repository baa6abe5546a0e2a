// The cost of the frame loop itself: a frame over many components that do nothing, and a frame
// over many routines that each wait one frame; beside an empty frame followed by the leanest
// loop doing the same (a virtual call on each of the same number of objects; each of the same
// number of bare coroutines resumed once and suspended again).
#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <vector>

#include "Ratio.h"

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

struct Plain {
  virtual ~Plain() = default;
  virtual void Update() {}
};

void EmptyFrameAndVirtualCalls(benchmark::State& state) {
  Engine::Reset();
  std::vector<std::unique_ptr<Plain>> objects;
  for (int i = 0; i < state.range(0); ++i) objects.push_back(std::make_unique<Plain>());
  for (auto _ : state) {
    Engine::step(1.0f / 60.0f);
    for (auto& o : objects) o->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Engine::Reset();
}
BENCHMARK(EmptyFrameAndVirtualCalls)->Arg(1000);

void FrameWithRoutinesWaitingAFrame(benchmark::State& state) {
  Engine::Reset();
  Idle* host = Engine::GameObject::Create("host")->AddComponent<Idle>();
  for (int i = 0; i < state.range(0); ++i) host->StartRoutine(WaitForever());
  for (auto _ : state) Engine::step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Engine::Reset();
}
BENCHMARK(FrameWithRoutinesWaitingAFrame)->Arg(10000);

// The smallest coroutine that waits: suspended at every await until resumed.
struct Bare {
  struct promise_type {
    Bare get_return_object() { return Bare{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> handle;
};

Bare WaitForeverBare() {
  for (;;) co_await std::suspend_always{};
}

void EmptyFrameAndBareCoroutines(benchmark::State& state) {
  Engine::Reset();
  std::vector<std::coroutine_handle<>> waiting;
  for (int i = 0; i < state.range(0); ++i) waiting.push_back(WaitForeverBare().handle);
  for (auto _ : state) {
    Engine::step(1.0f / 60.0f);
    for (auto h : waiting) h.resume();
  }
  for (auto h : waiting) h.destroy();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Engine::Reset();
}
BENCHMARK(EmptyFrameAndBareCoroutines)->Arg(10000);

const BenchRatio::Watch kComponents("FrameWithIdleComponents/1000", "EmptyFrameAndVirtualCalls/1000");
const BenchRatio::Watch kRoutines("FrameWithRoutinesWaitingAFrame/10000", "EmptyFrameAndBareCoroutines/10000");

}  // namespace

VORN_BENCHMARK_MAIN();
