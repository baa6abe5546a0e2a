/*
 * Normalises, blends and prints four-component vectors.
 */
#include "engine/math/Vector4.h"

#include "engine/math/Mathf.h"
#include "engine/math/TupleText.h"

namespace Engine {

Vector4 Vector4::normalized() const {
  float m = magnitude();
  // Dividing by a length near zero would blow up rounding noise into a direction.
  return m > 1e-5f ? *this / m : zero;
}

Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

std::ostream& operator<<(std::ostream& os, Vector4 v) {
  return detail::WriteTuple(os, {v.x, v.y, v.z, v.w}, 2);
}

}  // namespace Engine
