// The per-frame cost of the animation services: many endless transform tweens, and many
// animators whose states loop and change on a parameter.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace {

void FrameWithTransformTweens(benchmark::State& state) {
  Engine::Reset();
  for (int i = 0; i < state.range(0); ++i) {
    auto* t = Engine::GameObject::Create("mover")->transform();
    Engine::Tweens::Move(t, {1, 2, 3}, 0.5f)->SetLoops(-1, Engine::LoopType::Yoyo);
  }
  for (auto _ : state) Engine::step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Engine::Reset();
}
BENCHMARK(FrameWithTransformTweens)->Arg(1000);

void FrameWithAnimators(benchmark::State& state) {
  Engine::Reset();
  auto controller = Engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
    "parameters": [{"name": "run", "type": "Bool"}],
    "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Run", "length": 0.5, "loop": true}],
    "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "run"}]},
                    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "run", "mode": "IfNot"}]}]})"));
  std::vector<Engine::Animator*> animators;
  for (int i = 0; i < state.range(0); ++i) {
    auto* a = Engine::GameObject::Create("unit")->AddComponent<Engine::Animator>();
    a->set_runtimeAnimatorController(controller);
    animators.push_back(a);
  }
  bool run = false;
  for (auto _ : state) {
    run = !run;
    for (auto* a : animators) a->SetBool("run", run);
    Engine::step(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Engine::Reset();
}
BENCHMARK(FrameWithAnimators)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
