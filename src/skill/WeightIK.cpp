/*
 * Awake looks up the AimIK once and leaves it idle; Update then sets the solver's weight and
 * target again on each run that passes its guard, so a changed weight or target takes hold at the
 * next update.
 */
#include "skill/WeightIK.h"

#include "engine/aim/AimIK.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace Vorn::Skill {

namespace {
const bool kRegistered = [] {
  Engine::ComponentRegistry::Register<WeightIK>("Vorn.Skill.WeightIK").Field("weight", &WeightIK::weight);
  return true;
}();
}  // namespace

void WeightIK::Awake() {
  aimIK_ = GetComponent<Engine::AimIK>();
  if (Engine::AimIK* ik = aimIK_.get()) {
    ik->solver.SetIKPositionWeight(0);
    ik->solver.target = nullptr;
  }
}

void WeightIK::Update() {
  Engine::AimIK* ik = aimIK_.get();
  if (ik == nullptr || !ik->solver.initiated) return;
  if (Engine::Transform* aim = target_.get()) {
    ik->solver.SetIKPositionWeight(weight);
    ik->solver.target = aim;
  } else {
    ik->solver.SetIKPositionWeight(0);
    ik->solver.target = nullptr;
  }
}

}  // namespace Vorn::Skill
