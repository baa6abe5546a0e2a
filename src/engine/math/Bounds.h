#pragma once
// An axis-aligned box: centre and half-size (extents).
#include <iosfwd>

#include "engine/math/Ray.h"

namespace Engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  Bounds() = default;
  Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

  Vector3 size() const { return extents * 2.0f; }
  void set_size(Vector3 s) { extents = s * 0.5f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(Vector3 min, Vector3 max);

  // Grows the box to enclose the point or the other box.
  void Encapsulate(Vector3 point);
  void Encapsulate(const Bounds& other);
  // Grows every side by amount / 2.
  void Expand(float amount);
  void Expand(Vector3 amount);

  // Points on the surface count as inside.
  bool Contains(Vector3 point) const;
  bool Intersects(const Bounds& other) const;
  // Distance along the ray to the first point of the box (0 when the origin is inside);
  // false when the ray misses.
  bool IntersectRay(const Ray& ray, float& distance) const;
  bool IntersectRay(const Ray& ray) const;
  Vector3 ClosestPoint(Vector3 point) const;
  float SqrDistance(Vector3 point) const;

  friend bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
  }
  friend bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
};

// "Center: (x, y, z), Extents: (x, y, z)".
std::ostream& operator<<(std::ostream& os, const Bounds& b);

}  // namespace Engine
