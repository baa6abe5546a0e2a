#pragma once
// A box in the object's own space: `center` and `size` along the object's axes.
#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Cloneable<BoxCollider, Collider> {
 public:
  Vector3 center;
  Vector3 size = Vector3::one;

  std::optional<RaycastHit> Intersect(const Ray& ray, float maxDistance) const override;
};

}  // namespace Engine
