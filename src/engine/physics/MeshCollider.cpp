/*
 * Casts rays against a mesh by taking the ray into the object's space, testing the triangles there
 * and bringing the nearest hit's normal back to world space. Shape picks the mesh for both
 * Intersect and WorldBounds, and both fall back to the mesh's bounds when it has no triangles, so
 * the world box matches what a cast can hit.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderFields.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

// Möller–Trumbore: the ray parameter of the hit with triangle (a, b, c), or a negative value.
float HitTriangle(Vector3 o, Vector3 d, Vector3 a, Vector3 b, Vector3 c) {
  const Vector3 e1 = b - a, e2 = c - a;
  const Vector3 p = Vector3::Cross(d, e2);
  const float det = Vector3::Dot(e1, p);
  // Near zero when the ray runs parallel to the triangle or the triangle has no area. Either sign
  // passes, which makes both sides hittable.
  if (std::abs(det) < 1e-12f) return -1;
  const float inv = 1.0f / det;
  const Vector3 s = o - a;
  const float u = Vector3::Dot(s, p) * inv;
  if (u < 0 || u > 1) return -1;
  const Vector3 q = Vector3::Cross(s, e1);
  const float v = Vector3::Dot(d, q) * inv;
  // u and v are the weights of b and c: u = 0.7 and v = 0.6 each fit, but their sum of 1.3 lies
  // beyond the edge from b to c.
  if (v < 0 || u + v > 1) return -1;
  return Vector3::Dot(e2, q) * inv;
}

}  // namespace

std::shared_ptr<Mesh> MeshCollider::Shape() const {
  if (mesh_) return mesh_;
  auto* filter = GetComponent<MeshFilter>();
  return filter ? filter->sharedMesh() : nullptr;
}

bool MeshCollider::WorldBounds(Bounds& bounds) const {
  const std::shared_ptr<Mesh> mesh = Shape();
  if (!mesh) {  // hits nothing: an empty box where the object is
    bounds = Bounds(transform()->position(), Vector3::zero);
    return true;
  }
  const auto& triangles = mesh->triangles();
  Vector3 lo = mesh->bounds().min(), hi = mesh->bounds().max();
  if (!triangles.empty()) {
    const auto& v = mesh->vertices();
    // The box comes from the corners the triangles use, so vertices that no triangle refers to do
    // not enlarge it.
    lo = hi = Vector3::zero;
    for (std::size_t k = 0; k < triangles.size(); ++k) {
      const int i = triangles[k];
      if (i < 0 || static_cast<std::size_t>(i) >= v.size()) return false;  // vertices cut since: tried always
      // Starting from the first corner keeps the origin out of the box: corners from x = 5 to 6
      // would otherwise give 0 to 6.
      if (k == 0) lo = hi = v[i];
      lo = Vector3::Min(lo, v[i]);
      hi = Vector3::Max(hi, v[i]);
    }
  }
  return BoxCollider::BoundsOfBox(*this, (lo + hi) * 0.5f, hi - lo, bounds);
}

std::optional<RaycastHit> MeshCollider::Intersect(const Ray& ray, float maxDistance) const {
  const std::shared_ptr<Mesh> mesh = Shape();
  if (!mesh) return std::nullopt;
  const auto& triangles = mesh->triangles();
  if (triangles.empty())
    return BoxCollider::IntersectBox(*this, mesh->bounds().center, mesh->bounds().size(), ray, maxDistance);

  const Matrix4x4 toWorld = transform()->localToWorldMatrix();
  // A scale of 0 on an axis makes the determinant 0, and such a matrix has no inverse.
  if (std::abs(toWorld.determinant()) < 1e-12f) return std::nullopt;
  const Matrix4x4 toLocal = toWorld.inverse();
  // An affine map keeps the ray's parameter, so t along the local ray is the world distance.
  const Vector3 o = toLocal.MultiplyPoint3x4(ray.origin);
  // Must not be normalized: under a scale of 2 a unit direction becomes 0.5 long, so a point 3
  // local units away is still reached at t = 6, its world distance.
  const Vector3 d = toLocal.MultiplyVector(ray.direction);
  const auto& v = mesh->vertices();
  float best = -1;
  Vector3 bestNormal;
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vector3 a = v[triangles[i]], b = v[triangles[i + 1]], c = v[triangles[i + 2]];
    const float t = HitTriangle(o, d, a, b, c);
    // Drops misses and hits behind the origin, both negative; of equally near triangles the
    // earlier one in the list stays.
    if (t < 0 || t > maxDistance || (best >= 0 && t >= best)) continue;
    best = t;
    bestNormal = Vector3::Cross(b - a, c - a);
  }
  if (best < 0) return std::nullopt;
  // The face towards the ray's origin, in world space by the inverse transpose.
  if (Vector3::Dot(bestNormal, d) > 0) bestNormal = bestNormal * -1.0f;
  const Vector3 n(toLocal(0, 0) * bestNormal.x + toLocal(1, 0) * bestNormal.y + toLocal(2, 0) * bestNormal.z,
                  toLocal(0, 1) * bestNormal.x + toLocal(1, 1) * bestNormal.y + toLocal(2, 1) * bestNormal.z,
                  toLocal(0, 2) * bestNormal.x + toLocal(1, 2) * bestNormal.y + toLocal(2, 2) * bestNormal.z);
  RaycastHit hit;
  hit.distance = best;
  hit.point = ray.GetPoint(best);
  hit.normal = n.normalized();
  hit.collider = const_cast<MeshCollider*>(this);
  return hit;
}

namespace {
// Runs during static initialization, so the type name is registered without a call from elsewhere.
const bool kRegistered = [] {
  detail::RegisterCollider<MeshCollider>("MeshCollider");
  return true;
}();
}  // namespace

}  // namespace Engine
