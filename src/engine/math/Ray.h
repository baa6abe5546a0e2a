#pragma once
// A half-line: an origin and a unit direction.
#include <iosfwd>

#include "engine/math/Vector3.h"

namespace Engine {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward;

  Ray() = default;
  // The direction is normalised.
  Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// "Origin: (x, y, z), Dir: (x, y, z)".
std::ostream& operator<<(std::ostream& os, const Ray& r);

}  // namespace Engine
