#pragma once
// Drives the aim solver on the same object from the presence of a target: while there is one
// the solver aims at it with `weight`, without one it lets go (weight 0, no target). It waits
// until the solver has initialised itself. The tower keeps `Target` in step with its own.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class AimIK;
class Transform;
}  // namespace Engine

namespace Vorn::Skill {

class WeightIK : public Engine::Cloneable<WeightIK, Engine::Behaviour> {
 public:
  // The solver weight while there is a target.
  float weight = 1;

  Engine::Transform* Target() const { return target_.get(); }
  void set_Target(Engine::Transform* value) { target_ = value; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  Engine::Ref<Engine::Transform> target_;
  Engine::Ref<Engine::AimIK> aimIK_;
};

}  // namespace Vorn::Skill
