#pragma once
#include "engine/math/Vector3.h"

namespace Engine {

class Collider;
class Transform;

// Where a ray met a collider. An empty record (no hit) is all zero with no collider.
struct RaycastHit {
  Vector3 point;
  // Unit normal of the surface at the point, in world space.
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;

  Transform* transform() const;
};

}  // namespace Engine
