/*
 * Makes the aim component loadable by name with its "weight" field, and defines how a copy takes
 * over the solver's state.
 */
#include "engine/aim/AimIK.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {
const bool kRegistered = [] {
  ComponentRegistry::Register<AimIK>("AimIK").Field(
      "weight", [](AimIK& ik, const nlohmann::json& v) { ik.solver.SetIKPositionWeight(v.get<float>()); });
  return true;
}();
}  // namespace

void IKSolverAim::SetIKPositionWeight(float weight) { IKPositionWeight = weight; }

// `initiated` is left out on purpose: the copy stays false until its own Start runs.
AimIK::AimIK(const AimIK& other) : Cloneable<AimIK, Behaviour>(other) {
  solver.IKPositionWeight = other.solver.IKPositionWeight;
  solver.target = other.solver.target;
}

void AimIK::RemapReferences(const ObjectRemap& remap) { solver.target = remap(solver.target); }

}  // namespace Engine
