/*
 * Implements the box operations on centre and half-size. Queries derive the min and max corners on
 * demand, and growing to fit a point goes back through SetMinMax.
 */
#include "engine/math/Bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

namespace Engine {

void Bounds::SetMinMax(Vector3 mn, Vector3 mx) {
  extents = (mx - mn) * 0.5f;
  center = mn + extents;
}

// The current box is always kept in the result, so a box meant to fit a set of points should start
// at one of them.
void Bounds::Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  Encapsulate(other.center - other.extents);
  Encapsulate(other.center + other.extents);
}

// A negative amount shrinks the box.
void Bounds::Expand(float amount) { extents += Vector3::one * (amount * 0.5f); }

void Bounds::Expand(Vector3 amount) { extents += amount * 0.5f; }

bool Bounds::Contains(Vector3 p) const {
  Vector3 mn = min(), mx = max();
  return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  Vector3 amin = min(), amax = max(), bmin = o.min(), bmax = o.max();
  return amin.x <= bmax.x && amax.x >= bmin.x && amin.y <= bmax.y && amax.y >= bmin.y &&
         amin.z <= bmax.z && amax.z >= bmin.z;
}

// The distance counts in lengths of ray.direction and is written only on a hit.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  // Slab test: intersect the parameter intervals of the three pairs of planes.
  float tmin = 0.0f, tmax = std::numeric_limits<float>::infinity();
  Vector3 mn = min(), mx = max();
  for (int i = 0; i < 3; ++i) {
    float o = ray.origin[i], d = ray.direction[i];
    // The ray runs parallel to this pair of planes, so dividing is no use: it misses unless the
    // origin lies between them.
    if (std::fabs(d) < 1e-12f) {
      if (o < mn[i] || o > mx[i]) return false;
      continue;
    }
    float t1 = (mn[i] - o) / d, t2 = (mx[i] - o) / d;
    // A negative direction meets the far plane first: planes 1 and 3 from origin 5 with d = -1
    // give 4 and 2, swapped to 2 and 4.
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  distance = tmin;
  return true;
}

bool Bounds::IntersectRay(const Ray& ray) const {
  float d;
  return IntersectRay(ray, d);
}

// A point inside comes back unchanged, which makes SqrDistance 0 there.
Vector3 Bounds::ClosestPoint(Vector3 p) const { return Vector3::Min(Vector3::Max(p, min()), max()); }

float Bounds::SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

std::ostream& operator<<(std::ostream& os, const Bounds& b) {
  return os << "Center: " << b.center << ", Extents: " << b.extents;
}

}  // namespace Engine
