#pragma once
// A blood stain whose particle systems are stepped by hand at its own rate (Speed), so that
// newer stains nearby can speed it up at any time without restarting it. Registered with the
// BloodMgr while enabled. Main thread.
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"

class ParticleCtrl : public Engine::Cloneable<ParticleCtrl, Engine::Behaviour> {
 public:
  ParticleCtrl() = default;
  ParticleCtrl(const ParticleCtrl& other) : Cloneable(other), Distance(other.Distance), Accelerate(other.Accelerate) {}

  float Distance = 2;
  float Accelerate = 0.5f;

  void AddSpeed() { Speed += Accelerate; }
  float speed() const { return Speed; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  std::vector<Engine::ParticleSystem*> effects;
  float Speed = 1;
};
