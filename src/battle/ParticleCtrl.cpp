/*
 * Rewinds the collected particle systems on enable and advances them each frame by game time
 * multiplied by Speed.
 */
#include "battle/ParticleCtrl.h"

#include "battle/BloodMgr.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace {
const bool kRegistered = [] {
  Engine::ComponentRegistry::Register<ParticleCtrl>("ParticleCtrl")
      .Field("Distance", &ParticleCtrl::Distance)
      .Field("Accelerate", &ParticleCtrl::Accelerate);
  return true;
}();
}  // namespace

// The argument includes inactive children, so a system switched on later is stepped as well.
void ParticleCtrl::Awake() { effects = gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true); }

void ParticleCtrl::OnEnable() {
  for (auto* system : effects) system->Simulate(0, false, true);
  Speed = 1;
  BloodMgr::Ins().Add(this);
}

void ParticleCtrl::Update() {
  const float dt = Engine::Time::deltaTime * Speed;
  // Each system is stepped without its children, since they are in the list themselves and would
  // advance twice.
  for (auto* system : effects)
    if (system->gameObject()->activeInHierarchy()) system->Simulate(dt, false, false, false);
}

void ParticleCtrl::OnDisable() { BloodMgr::Ins().Remove(this); }
