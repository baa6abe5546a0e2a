/*
 * Holds the vector operations that need clamping, square roots or a guard against near-zero
 * lengths. Lerp is LerpUnclamped with t held to 0..1, and SignedAngle only adds a sign to Angle.
 */
#include "engine/math/Vector2.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/math/TupleText.h"

namespace Engine {

Vector2 Vector2::normalized() const {
  float m = magnitude();
  return m > 1e-5f ? *this / m : zero;
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  Vector2 delta = target - current;
  float dist = delta.magnitude();
  // The zero test matters when maxDistanceDelta is negative: the first test then fails even at the
  // target, and the division below would be by zero.
  if (dist <= maxDistanceDelta || dist == 0.0f) return target;
  return current + delta / dist * maxDistanceDelta;
}

Vector2 Vector2::Min(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
Vector2 Vector2::Max(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

float Vector2::Angle(Vector2 from, Vector2 to) {
  float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the quotient just past 1, where acos returns NaN.
  float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  // A zero cross product counts as positive, so opposite vectors give 180, not -180. From right to
  // up it is 1, giving +90.
  float sign = from.x * to.y - from.y * to.x >= 0.0f ? 1.0f : -1.0f;
  return Angle(from, to) * sign;
}

std::ostream& operator<<(std::ostream& os, Vector2 v) { return detail::WriteTuple(os, {v.x, v.y}, 2); }

}  // namespace Engine
