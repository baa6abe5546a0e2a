/*
 * Guards the single-collider cast before handing it to the shape's Intersect, and keeps Physics
 * informed as colliders are enabled, disabled or reshaped.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/physics/Physics.h"

namespace Engine {

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  // The negated comparison also turns away a NaN distance, which a plain less-than test would let
  // through.
  if (!isActiveAndEnabled() || !(maxDistance >= 0) || ray.direction.sqrMagnitude() == 0)
    return false;
  auto found = Intersect(ray, maxDistance);
  if (!found) return false;
  hit = *found;
  return true;
}

void Collider::OnEnable() { Physics::Add(this); }
void Collider::OnDisable() { Physics::Remove(this); }
void Collider::ShapeChanged() { Physics::ShapeChanged(); }

}  // namespace Engine
