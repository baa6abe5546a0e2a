#pragma once
// Cubic Bézier curves: the curve starts at p0 heading for p1, ends at p3 coming from p2, and
// is pulled towards the two middle points without passing through them.
#include "engine/math/Vector3.h"

namespace Engine {

struct Bezier {
  // The point at t (0 the start, 1 the end; not clamped):
  // (1−t)³·p0 + 3(1−t)²t·p1 + 3(1−t)t²·p2 + t³·p3.
  static Vector3 Cubic(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
  }
};

}  // namespace Engine
