/*
 * Intersects rays with a sphere in world space, where uneven scale only changes its radius.
 * Intersect and WorldBounds share WorldRadius, so the box encloses the sphere that is hit.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ColliderFields.h"
#include "engine/scene/Transform.h"

namespace Engine {

float SphereCollider::WorldRadius() const {
  const Vector3 scale = transform()->lossyScale();
  // Absolute values keep a mirrored object's radius positive: radius 0.5 under scale (1, -3, 2)
  // gives 1.5.
  return std::abs(radius_) * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

std::optional<RaycastHit> SphereCollider::Intersect(const Ray& ray, float maxDistance) const {
  const float r = WorldRadius();
  if (r <= 0) return std::nullopt;
  const Vector3 c = transform()->TransformPoint(center_);
  const Vector3 m = ray.origin - c;
  const float b = Vector3::Dot(m, ray.direction);
  const float outside = Vector3::Dot(m, m) - r * r;
  if (outside <= 0) return std::nullopt;  // starts inside
  if (b > 0) return std::nullopt;         // pointing away
  // Solves t * t + 2 * b * t + outside = 0, which presumes a unit direction. A sphere of radius 1
  // centred 5 ahead has b = -5, outside = 24 and discriminant 1, so the nearer root is t = 4. A
  // zero direction makes this negative and hits nothing.
  const float discriminant = b * b - outside;
  if (discriminant < 0) return std::nullopt;
  const float t = -b - std::sqrt(discriminant);
  if (t < 0 || t > maxDistance) return std::nullopt;
  RaycastHit hit;
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  hit.normal = (hit.point - c).normalized();
  hit.collider = const_cast<SphereCollider*>(this);
  return hit;
}

bool SphereCollider::WorldBounds(Bounds& bounds) const {
  // Bounds takes a full size, hence the diameter.
  bounds = Bounds(transform()->TransformPoint(center_), Vector3::one * (2 * WorldRadius()));
  return true;
}

namespace {
const bool kRegistered = [] {
  detail::RegisterCollider<SphereCollider>("SphereCollider")
      .Field("center", [](SphereCollider& c, const nlohmann::json& v) { c.set_center(v.get<Vector3>()); })
      .Field("radius", [](SphereCollider& c, const nlohmann::json& v) { c.set_radius(v.get<float>()); });
  return true;
}();
}  // namespace

}  // namespace Engine
