#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <limits>

#include "engine/physics/ColliderFields.h"
#include "engine/scene/Transform.h"

namespace Engine {

std::optional<RaycastHit> BoxCollider::Intersect(const Ray& ray, float maxDistance) const {
  return IntersectBox(*this, center_, size_, ray, maxDistance);
}

std::optional<RaycastHit> BoxCollider::IntersectBox(const Collider& collider, Vector3 center, Vector3 size,
                                                    const Ray& ray, float maxDistance) {
  const Matrix4x4 toWorld = collider.transform()->localToWorldMatrix();
  if (std::abs(toWorld.determinant()) < 1e-12f) return std::nullopt;  // flattened to nothing
  const Matrix4x4 toLocal = toWorld.inverse();
  // An affine map keeps the ray's parameter, so t along the local ray is the world distance.
  const Vector3 o = toLocal.MultiplyPoint3x4(ray.origin);
  const Vector3 d = toLocal.MultiplyVector(ray.direction);
  const Vector3 half = Vector3(std::abs(size.x), std::abs(size.y), std::abs(size.z)) * 0.5f;
  const Vector3 lo = center - half, hi = center + half;

  float tNear = -std::numeric_limits<float>::infinity();
  float tFar = std::numeric_limits<float>::infinity();
  int nearAxis = -1;
  float nearSign = 0;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(d[axis]) < 1e-12f) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
      continue;
    }
    float t1 = (lo[axis] - o[axis]) / d[axis];
    float t2 = (hi[axis] - o[axis]) / d[axis];
    // Entering through the low face means facing -axis.
    float sign = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > tNear) {
      tNear = t1;
      nearAxis = axis;
      nearSign = sign;
    }
    tFar = std::min(tFar, t2);
    if (tNear > tFar) return std::nullopt;
  }
  if (nearAxis < 0 || tNear < 0 || tNear > maxDistance) return std::nullopt;

  // Normals go to world space by the inverse transpose: the row of the local map.
  Vector3 normal(toLocal(nearAxis, 0), toLocal(nearAxis, 1), toLocal(nearAxis, 2));
  RaycastHit hit;
  hit.distance = tNear;
  hit.point = ray.GetPoint(tNear);
  hit.normal = (normal * nearSign).normalized();
  hit.collider = const_cast<Collider*>(&collider);
  return hit;
}

bool BoxCollider::WorldBounds(Bounds& bounds) const { return BoundsOfBox(*this, center_, size_, bounds); }

bool BoxCollider::BoundsOfBox(const Collider& collider, Vector3 center, Vector3 size, Bounds& bounds) {
  const Matrix4x4 toWorld = collider.transform()->localToWorldMatrix();
  const Vector3 half = Vector3(std::abs(size.x), std::abs(size.y), std::abs(size.z)) * 0.5f;
  // Each world axis reaches as far as the box's three half axes mapped onto it.
  Vector3 reach;
  for (int row = 0; row < 3; ++row)
    reach[row] = std::abs(toWorld(row, 0)) * half.x + std::abs(toWorld(row, 1)) * half.y +
                 std::abs(toWorld(row, 2)) * half.z;
  bounds = Bounds(toWorld.MultiplyPoint3x4(center), reach * 2.0f);
  return true;
}

namespace {
const bool kRegistered = [] {
  detail::RegisterCollider<BoxCollider>("BoxCollider")
      .Field("center", [](BoxCollider& c, const nlohmann::json& v) { c.set_center(v.get<Vector3>()); })
      .Field("size", [](BoxCollider& c, const nlohmann::json& v) { c.set_size(v.get<Vector3>()); });
  return true;
}();
}  // namespace

}  // namespace Engine
