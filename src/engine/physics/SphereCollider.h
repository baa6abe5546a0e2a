#pragma once
// A sphere around `center` (in the object's own space). It stays round under uneven scale:
// the radius grows with the largest scale axis.
#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider final : public Cloneable<SphereCollider, Collider> {
 public:
  Vector3 center;
  float radius = 0.5f;

  std::optional<RaycastHit> Intersect(const Ray& ray, float maxDistance) const override;
};

}  // namespace Engine
