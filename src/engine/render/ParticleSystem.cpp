/*
 * Runs particle emitters as lists of remaining lifetimes. OnEnable puts a system in a shared list,
 * which a frame hook walks to call Advance; that ages the particles, uses up the start delay, then
 * moves through the cycle, emitting bursts and the rate over time through Emit. Play, Pause, Stop
 * and Simulate steer this through the playing, paused and emitting flags that Advance reads. JSON
 * descriptions fill the settings through the registered fields.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/FrameHooks.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

namespace {
constexpr float fixedStep = 0.02f;

// Systems enabled in the world, advanced once per frame.
std::vector<Ref<ParticleSystem>>& Running() {
  // A function-local static is built on first use, so it does not depend on the order of static
  // initialisation.
  static std::vector<Ref<ParticleSystem>> running;
  return running;
}

void AdvanceAll() {
  auto snapshot = Running();  // steps may enable or disable systems
  for (auto& ref : snapshot)
    if (ParticleSystem* ps = ref.get()) ps->Advance(Time::deltaTime * ps->main().simulationSpeed);
}

[[maybe_unused]] const int kHook = FrameHooks::Add(FramePhase::Particles, AdvanceAll);

// Number or [min, max], {"curve": [[t, v], ...], "multiplier": m}, or {"min": [...], "max": [...]}.
AnimationCurve ReadCurve(const nlohmann::json& keys) {
  AnimationCurve curve;
  // A key's third and fourth numbers may be left out and then read as 0.
  for (auto& k : keys) curve.AddKey(Keyframe{k.at(0).get<float>(), k.at(1).get<float>(), k.size() > 2 ? k.at(2).get<float>() : 0,
                                             k.size() > 3 ? k.at(3).get<float>() : 0});
  return curve;
}

MinMaxCurve ReadMinMax(const nlohmann::json& v) {
  if (v.is_number()) return MinMaxCurve(v.get<float>());
  if (v.is_array()) return MinMaxCurve(v.at(0).get<float>(), v.at(1).get<float>());
  float multiplier = v.value("multiplier", 1.0f);
  if (v.contains("curve")) return MinMaxCurve(multiplier, ReadCurve(v.at("curve")));
  return MinMaxCurve(multiplier, ReadCurve(v.at("min")), ReadCurve(v.at("max")));
}

const bool registered = [] {
  ComponentRegistry::Register<ParticleSystem>("ParticleSystem")
      .Field("duration", [](ParticleSystem& p, const nlohmann::json& v) { p.main().duration = v.get<float>(); })
      .Field("loop", [](ParticleSystem& p, const nlohmann::json& v) { p.main().loop = v.get<bool>(); })
      .Field("startDelay", [](ParticleSystem& p, const nlohmann::json& v) { p.main().startDelay = ReadMinMax(v); })
      .Field("startLifetime", [](ParticleSystem& p, const nlohmann::json& v) { p.main().startLifetime = ReadMinMax(v); })
      .Field("maxParticles", [](ParticleSystem& p, const nlohmann::json& v) { p.main().maxParticles = v.get<int>(); })
      .Field("playOnAwake", [](ParticleSystem& p, const nlohmann::json& v) { p.main().playOnAwake = v.get<bool>(); })
      .Field("simulationSpeed", [](ParticleSystem& p, const nlohmann::json& v) { p.main().simulationSpeed = v.get<float>(); })
      .Field("emission", [](ParticleSystem& p, const nlohmann::json& v) {
        auto& e = p.emission();
        e.enabled = v.value("enabled", true);
        if (v.contains("rateOverTime")) e.rateOverTime = ReadMinMax(v.at("rateOverTime"));
        // The list is replaced, not extended: an emission object without "bursts" leaves none,
        // while a missing "rateOverTime" keeps the current rate.
        e.bursts.clear();
        if (v.contains("bursts"))
          for (auto& b : v.at("bursts")) e.bursts.emplace_back(b.at("time").get<float>(), ReadMinMax(b.value("count", nlohmann::json(30))));
      });
  return true;
}();
}  // namespace

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  if (!withChildren) return {this};
  return GetComponentsInChildren<ParticleSystem>();
}

// Resets only the clock, the owed fraction and the delay; living particles and the flags are left
// to the caller.
void ParticleSystem::Restart() {
  time_ = 0;
  rateCarry_ = 0;
  delayLeft_ = std::max(0.0f, main_.startDelay.Evaluate(0));
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) {
    // Only a system neither playing nor paused starts over; a paused one keeps its time and
    // remaining delay.
    if (!ps->paused_ && !ps->playing_) ps->Restart();
    // The first step of a fresh cycle emits the bursts at time 0.
    if (!ps->playing_) ps->EmitBetween(-1, 0);
    ps->playing_ = true;
    ps->paused_ = false;
    ps->emitting_ = true;
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren))
    if (ps->playing_ || !ps->particles_.empty()) ps->paused_ = true;
}

// With StopEmitting the living particles stay, and Advance goes on ageing them although playing_
// is false.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* ps : Family(withChildren)) {
    ps->playing_ = false;
    ps->paused_ = false;
    ps->emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->particles_.clear();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) ps->particles_.clear();
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart, bool fixedTimeStep) {
  for (ParticleSystem* ps : Family(withChildren)) {
    if (restart) {
      ps->particles_.clear();
      // Both flags must be down for Play to call Restart.
      ps->playing_ = false;
      ps->paused_ = false;
    }
    ps->Play(false);
    if (fixedTimeStep) {
      float left = t;
      // For t = 0.05 this runs two steps of 0.02, and the line after the loop runs the remaining
      // 0.01 or so.
      for (; left > fixedStep; left -= fixedStep) ps->Advance(fixedStep);
      ps->Advance(left);
    } else {
      ps->Advance(t);
    }
    // Set last, because Advance returns at once on a paused system.
    ps->paused_ = true;
  }
}

void ParticleSystem::Emit(int count) {
  float lifetime = main_.startLifetime.Evaluate(main_.duration > 0 ? time_ / main_.duration : 0);
  // Particles over the cap are dropped, not owed: with a cap of 1000 and 995 alive, a request for
  // 20 adds 5.
  int room = std::max(0, main_.maxParticles - particleCount());
  int n = std::min(count, room);
  if (lifetime <= 0) return;  // born dead
  particles_.insert(particles_.end(), static_cast<std::size_t>(std::max(n, 0)), lifetime);
}

// Bursts due in (from, to] of the cycle; from < 0 takes those at time 0.
void ParticleSystem::EmitBetween(float from, float to) {
  if (!emission_.enabled) return;
  for (auto& b : emission_.bursts) {
    if (b.probability < 1) continue;
    int cycles = b.cycleCount > 0 ? b.cycleCount : 1 << 20;
    // The floor keeps repeats moving forward in time, so the break below can end the loop when
    // cycleCount is 0.
    float interval = std::max(b.repeatInterval, 0.0001f);
    for (int k = 0; k < cycles; ++k) {
      float at = b.time + k * interval;
      if (at > to || at > main_.duration) break;
      // The open lower end stops adjoining steps from firing a burst twice: one at 1.0 belongs to
      // the step ending there, not to the one starting there.
      if (at > from || (from < 0 && at <= 0)) Emit(static_cast<int>(std::lround(b.count.Evaluate(0))));
    }
  }
}

void ParticleSystem::Advance(float dt) {
  if (paused_ || dt <= 0) return;
  // Ageing comes before emission, so particles born in this step keep their full lifetime. It also
  // goes on during the start delay.
  for (float& left : particles_) left -= dt;
  std::erase_if(particles_, [](float left) { return left <= 0; });
  if (!playing_) return;
  if (delayLeft_ > 0) {
    // Time beyond the delay goes to the cycle: 0.5 s of delay and a dt of 0.7 leave 0.2.
    float used = std::min(delayLeft_, dt);
    delayLeft_ -= used;
    dt -= used;
    if (dt <= 0) return;
  }
  while (dt > 0 && playing_) {
    float duration = std::max(main_.duration, 0.0001f);
    // A long dt is cut at the cycle's end: at time 4.9 of a looping 5 s cycle, 0.3 runs as 0.1,
    // then 0.2 of the next cycle.
    float step = std::min(dt, duration - time_);
    if (emitting_) {
      EmitBetween(time_, time_ + step);
      if (emission_.enabled) {
        // At rate 10 a step of 0.02 adds 0.2, so about every fifth step emits one particle.
        rateCarry_ += emission_.rateOverTime.Evaluate(time_ / duration) * step;
        int whole = static_cast<int>(std::floor(rateCarry_));
        rateCarry_ -= static_cast<float>(whole);
        Emit(whole);
      }
    }
    time_ += step;
    dt -= step;
    if (time_ < duration) break;
    if (main_.loop) {
      time_ = 0;
      // The next step's interval excludes its start, so bursts at time 0 have to be fired here.
      if (emitting_) EmitBetween(-1, 0);
    } else {
      time_ = duration;
      emitting_ = false;
      break;
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
  Running().emplace_back(this);
  if (main_.playOnAwake) {
    playing_ = false;
    paused_ = false;
    Play(false);
  }
}

void ParticleSystem::OnDisable() {
  // Entries whose system is already gone are dropped along with this one.
  std::erase_if(Running(), [this](const Ref<ParticleSystem>& r) { return r.get() == this || !r.alive(); });
  Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

}  // namespace Engine
