// The per-frame cost of the animation services: many endless transform tweens, and many
// animators whose states loop and change on a parameter; each beside the frame over the same
// objects with the leanest loop doing the same work by hand (the yoyo with the tweens' default
// ease written to each position; a parameter written by name, each state's time advanced and
// wrapped and the transition taken when the parameter says).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "Ratio.h"

#include "engine/animation/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace {

// Four benchmarks step the engine over a given number of game objects, in two pairs of an engine
// service and a hand-written loop. The hand-written sides step the engine over as many plain
// objects and add their own maths, so the cost of the bare frame falls on both. The engine's state
// is global: each benchmark resets it before building its scene and again at the end, and keeps
// its object pointers only between the two.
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

void FrameWithBareMoves(benchmark::State& state) {
  Engine::Reset();
  struct Mover {
    Engine::Transform* t;
    Engine::Vector3 from;
    float elapsed = 0;
  };
  std::vector<Mover> movers;
  for (int i = 0; i < state.range(0); ++i) movers.push_back({Engine::GameObject::Create("mover")->transform(), {}});
  const Engine::Vector3 to(1, 2, 3);
  constexpr float kDuration = 0.5f, kFrame = 1.0f / 60.0f;
  for (auto _ : state) {
    Engine::step(kFrame);
    for (Mover& m : movers) {
      m.elapsed += kFrame;
      // Folds the time into a there-and-back progress: at 0.75 s the remainder 0.75 over 0.5 gives
      // 1.5, which folds to 0.5 and eases to 0.75.
      float p = std::fmod(m.elapsed, 2 * kDuration) / kDuration;
      if (p > 1) p = 2 - p;
      const float eased = 1 - (1 - p) * (1 - p);
      // The eased value stays between 0 and 1, so the unclamped form cannot overshoot.
      m.t->set_position(Engine::Vector3::LerpUnclamped(m.from, to, eased));
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Engine::Reset();
}
BENCHMARK(FrameWithBareMoves)->Arg(1000);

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
    // Flipped before every step, so each frame finds the parameter changed and a transition due.
    run = !run;
    for (auto* a : animators) a->SetBool("run", run);
    Engine::step(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Engine::Reset();
}
BENCHMARK(FrameWithAnimators)->Arg(1000);

void FrameWithBareStateMachines(benchmark::State& state) {
  Engine::Reset();
  struct Machine {
    // Keyed by string so that each write and read pays for a lookup by name. The loops use the
    // result of find unchecked, which relies on this initial "run" entry.
    std::unordered_map<std::string, bool> parameters{{"run", false}};
    int state = 0;
    float time = 0;
  };
  // Indexed by state, 0 for Idle and 1 for Run; the values must stay equal to the lengths in the
  // controller's JSON.
  const float lengths[] = {1, 0.5f};
  std::vector<Machine> machines(static_cast<std::size_t>(state.range(0)));
  // These objects carry no animator; they only give the engine step as many objects as the other
  // side has.
  for (std::size_t i = 0; i < machines.size(); ++i) Engine::GameObject::Create("unit");
  bool run = false;
  constexpr float kFrame = 1.0f / 60.0f;
  for (auto _ : state) {
    run = !run;
    for (auto& m : machines) m.parameters.find("run")->second = run;
    Engine::step(kFrame);
    for (auto& m : machines) {
      const int wanted = m.parameters.find("run")->second ? 1 : 0;
      if (wanted != m.state) {
        m.state = wanted;
        m.time = 0;
      }
      // The state changes on every pass here, so the time is always one frame after this line and
      // the wrap is computed but never reached.
      m.time = std::fmod(m.time + kFrame, lengths[m.state]);
    }
    // Makes the compiler treat the machines' memory as observed, so it cannot drop the updates.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Engine::Reset();
}
BENCHMARK(FrameWithBareStateMachines)->Arg(1000);

// The argument is part of the printed name, so "/1000" must follow any change to Arg. With no goal
// given, the ratio is only reported.
const BenchRatio::Watch kTweens("FrameWithTransformTweens/1000", "FrameWithBareMoves/1000");
const BenchRatio::Watch kAnimators("FrameWithAnimators/1000", "FrameWithBareStateMachines/1000");

}  // namespace

VORN_BENCHMARK_MAIN();
