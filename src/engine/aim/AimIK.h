#pragma once
// An aim solver: turns its object towards a target, as strongly as its position weight says.
// Headless nothing is turned; the solver keeps what it was given so that the weight and the
// target can be observed. It initialises itself in its first frame (Start) and reports that
// through `initiated`; until then it ignores what it is given.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Transform;

struct IKSolverAim {
  // 0 leaves the object as animated, 1 aims it fully at the target (values outside are used
  // as they are, clamped where the aim is applied).
  float IKPositionWeight = 1;
  Ref<Transform> target;
  bool initiated = false;

  float GetIKPositionWeight() const { return IKPositionWeight; }
  void SetIKPositionWeight(float weight);
};

class AimIK : public Cloneable<AimIK, Behaviour> {
 public:
  IKSolverAim solver;

  AimIK() = default;
  // A copy starts uninitialised, with the same weight and target.
  AimIK(const AimIK& other);

  void RemapReferences(const ObjectRemap& remap) override;

 protected:
  void Start() override { solver.initiated = true; }
};

}  // namespace Engine
