#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ColliderFields.h"
#include "engine/scene/Transform.h"

namespace Engine {

std::optional<RaycastHit> SphereCollider::Intersect(const Ray& ray, float maxDistance) const {
  const Vector3 scale = transform()->lossyScale();
  const float r =
      std::abs(radius) * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  if (r <= 0) return std::nullopt;
  const Vector3 c = transform()->TransformPoint(center);
  const Vector3 m = ray.origin - c;
  const float b = Vector3::Dot(m, ray.direction);
  const float outside = Vector3::Dot(m, m) - r * r;
  if (outside <= 0) return std::nullopt;  // starts inside
  if (b > 0) return std::nullopt;         // pointing away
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

namespace {
const bool kRegistered = [] {
  detail::RegisterCollider<SphereCollider>("SphereCollider")
      .Field("center", &SphereCollider::center)
      .Field("radius", &SphereCollider::radius);
  return true;
}();
}  // namespace

}  // namespace Engine
