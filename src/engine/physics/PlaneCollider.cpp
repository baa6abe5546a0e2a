/*
 * Intersects a ray with an endless one-sided plane by dividing the origin's offset along the
 * normal by the ray's rate of approach.
 */
#include "engine/physics/PlaneCollider.h"

#include "engine/physics/ColliderFields.h"
#include "engine/scene/Transform.h"

namespace Engine {

std::optional<RaycastHit> PlaneCollider::Intersect(const Ray& ray, float maxDistance) const {
  const Vector3 normal = transform()->up();
  const float facing = Vector3::Dot(ray.direction, normal);
  if (facing >= 0) return std::nullopt;  // parallel, or coming from behind
  // From 10 above the plane straight down, -10 / -1 gives t = 10; an origin behind the plane gives
  // a negative t. The test above keeps the divisor from being 0.
  const float t = Vector3::Dot(transform()->position() - ray.origin, normal) / facing;
  if (t < 0 || t > maxDistance) return std::nullopt;
  RaycastHit hit;
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  hit.normal = normal;
  hit.collider = const_cast<PlaneCollider*>(this);
  return hit;
}

namespace {
const bool kRegistered = [] {
  detail::RegisterCollider<PlaneCollider>("PlaneCollider");
  return true;
}();
}  // namespace

}  // namespace Engine
