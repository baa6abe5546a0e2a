#pragma once
// A particle emitter. Headless there is nothing to see, but the system runs its cycle for
// real so that its state can be observed: while it plays, its time advances in the frame's
// particle phase (scaled time × simulation speed), the start delay passes first, bursts and
// the rate over time emit particles that live for their start lifetime, the particle count
// never exceeds the cap, and a system that does not loop stops emitting at the end of its
// duration and stops playing once its last particle has died.
//
// Random values (two constants, two curves) are taken at their midpoint.
//
// "withChildren" members act on this system and the systems of its active descendants.
#include <vector>

#include "engine/render/MinMaxCurve.h"
#include "engine/scene/Component.h"

namespace Engine {

struct ParticleBurst {
  float time = 0;
  MinMaxCurve count = 30.0f;
  int cycleCount = 1;          // 0: repeats for the whole cycle
  float repeatInterval = 0.01f;
  float probability = 1;       // below 1 the burst is taken as not firing (no random draws)

  ParticleBurst() = default;
  ParticleBurst(float time_, MinMaxCurve count_) : time(time_), count(std::move(count_)) {}
};

enum class ParticleSystemStopBehavior : int { StopEmittingAndClear = 0, StopEmitting = 1 };

class ParticleSystem final : public Cloneable<ParticleSystem> {
 public:
  struct MainModule {
    float duration = 5;
    bool loop = true;
    MinMaxCurve startDelay = 0.0f;
    MinMaxCurve startLifetime = 5.0f;
    MinMaxCurve startSpeed = 5.0f;
    MinMaxCurve startSize = 1.0f;
    int maxParticles = 1000;
    bool playOnAwake = true;
    float simulationSpeed = 1;
  };
  struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;

    int burstCount() const { return static_cast<int>(bursts.size()); }
    const ParticleBurst& GetBurst(int index) const { return bursts.at(static_cast<std::size_t>(index)); }
    void SetBurst(int index, ParticleBurst burst) { bursts.at(static_cast<std::size_t>(index)) = std::move(burst); }
    void SetBursts(std::vector<ParticleBurst> list) { bursts = std::move(list); }
  };

  MainModule& main() { return main_; }
  const MainModule& main() const { return main_; }
  EmissionModule& emission() { return emission_; }
  const EmissionModule& emission() const { return emission_; }

  // From the start of the cycle unless paused (then it resumes).
  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  // Removes every particle; playback goes on.
  void Clear(bool withChildren = true);
  // Runs the system `t` seconds at once (from the start of the cycle when `restart`, which also
  // clears it), in 0.02 s steps when `fixedTimeStep`, and leaves it paused.
  void Simulate(float t, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return playing_ && !paused_ && emitting_; }
  bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  // Seconds into the current cycle (after the start delay).
  float time() const { return time_; }
  void set_time(float seconds) { time_ = seconds; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  // One step of the system (the frame's particle phase calls it).
  void Advance(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<ParticleSystem*> Family(bool withChildren);
  void Restart();
  void Emit(int count);
  void EmitBetween(float from, float to);

  MainModule main_;
  EmissionModule emission_;
  std::vector<float> particles_;  // seconds left to live
  float time_ = 0;
  float delayLeft_ = 0;
  float rateCarry_ = 0;  // fractions of a particle owed by the rate over time
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
};

}  // namespace Engine
