#pragma once
// An endless plane through the object's position, facing along the object's up axis (the
// ground). Rays hit it from the side it faces only.
#include "engine/physics/Collider.h"

namespace Engine {

class PlaneCollider final : public Cloneable<PlaneCollider, Collider> {
 public:
  std::optional<RaycastHit> Intersect(const Ray& ray, float maxDistance) const override;
};

}  // namespace Engine
