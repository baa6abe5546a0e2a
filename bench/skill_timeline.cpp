// 1,000 units each playing a skill timeline of ten event clips (looping, so the clips keep
// being entered and left), stepped frame by frame through their timeline players, beside the
// leanest loop that does the same: move each unit's time, find which clips were entered and
// hand each entry to the unit. The figure to watch is the players' time as a ratio to that loop.
#include <benchmark/benchmark.h>

#include "Ratio.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "skill/Attachable.h"
#include "skill/EventTrack.h"

namespace {

constexpr int kUnits = 1000;
constexpr int kClips = 10;
constexpr double kLength = 1.0;
constexpr float kFrame = 1.0f / 60.0f;

// A unit that counts the skill actions its timeline hands it.
class CountingUnit : public Engine::Cloneable<CountingUnit, Attachable> {
 public:
  void SetSkillAction(Vorn::Skill::SkillAction, const std::string&, float) override { ++actions; }
  long actions = 0;
};

std::shared_ptr<Engine::TimelineAsset> SkillTimeline() {
  auto timeline = std::make_shared<Engine::TimelineAsset>();
  timeline->set_name("bench");
  auto track = std::make_shared<Vorn::Skill::EventTrack>();
  for (int c = 0; c < kClips; ++c) {
    auto clip = std::make_shared<Vorn::Skill::EventPlayable>();
    clip->skillAction = Vorn::Skill::SkillAction::Attack;
    track->AddClip({c * kLength / kClips, Vorn::Skill::EventPlayable::kMomentLength, "", clip});
  }
  timeline->AddTrack(track);
  return timeline;
}

void TimelinePlayers(benchmark::State& state) {
  Engine::Reset();
  auto timeline = SkillTimeline();
  std::vector<Engine::PlayableDirector*> players;
  std::vector<CountingUnit*> units;
  for (int i = 0; i < kUnits; ++i) {
    auto* unit = Engine::GameObject::Create("unit")->AddComponent<CountingUnit>();
    auto* player = unit->TimelinePlayer();
    player->timeUpdateMode = Engine::DirectorUpdateMode::Manual;
    player->Play(timeline.get(), Engine::DirectorWrapMode::Loop);
    player->set_time(i * 0.001);  // the units do not all attack in step
    players.push_back(player);
    units.push_back(unit);
  }
  for (auto _ : state)
    for (auto* player : players) player->Advance(kFrame);
  long actions = 0;
  for (auto* unit : units) actions += unit->actions;
  benchmark::DoNotOptimize(actions);
  state.SetItemsProcessed(state.iterations() * kUnits);
  Engine::Reset();
}
BENCHMARK(TimelinePlayers);

// The same clip boundaries, the same entries, and each entry handed to the unit's firing
// component as an event clip does it (the component is looked up on the unit's object).
void BareClipLoop(benchmark::State& state) {
  Engine::Reset();
  struct Clip {
    double start, end;
  };
  struct Unit {
    Engine::GameObject* owner;
    double time;
    bool inside[kClips];
  };
  std::vector<Clip> clips;
  for (int c = 0; c < kClips; ++c)
    clips.push_back({c * kLength / kClips, c * kLength / kClips + Vorn::Skill::EventPlayable::kMomentLength});
  std::vector<Unit> units;
  for (int i = 0; i < kUnits; ++i)
    units.push_back({Engine::GameObject::Create("unit")->AddComponent<CountingUnit>()->gameObject(), i * 0.001, {}});
  for (auto _ : state) {
    for (auto& u : units) {
      u.time += kFrame;
      const bool wrapped = u.time >= kLength;
      if (wrapped) u.time = std::fmod(u.time, kLength);
      for (int c = 0; c < kClips; ++c) {
        const bool inside = clips[c].start <= u.time && u.time < clips[c].end;
        if (inside && (!u.inside[c] || wrapped))
          u.owner->GetComponent<Attachable>()->SetSkillAction(Vorn::Skill::SkillAction::Attack, "", 0);
        u.inside[c] = inside;
      }
    }
  }
  long actions = 0;
  for (auto& u : units) actions += u.owner->GetComponent<CountingUnit>()->actions;
  benchmark::DoNotOptimize(actions);
  state.SetItemsProcessed(state.iterations() * kUnits);
  Engine::Reset();
}
BENCHMARK(BareClipLoop);

const BenchRatio::Watch kPlayers("TimelinePlayers", "BareClipLoop", "2x");

}  // namespace

VORN_BENCHMARK_MAIN();
