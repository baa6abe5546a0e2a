/*
 * Holds the three-component operations that need clamping, square roots or a guard against
 * near-zero lengths. Several build on each other: ProjectOnPlane subtracts Project, and
 * SignedAngle gives Angle a sign.
 */
#include "engine/math/Vector3.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/math/TupleText.h"

namespace Engine {

Vector3 Vector3::normalized() const {
  float m = magnitude();
  return m > 1e-5f ? *this / m : zero;
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  Vector3 delta = target - current;
  float dist = delta.magnitude();
  // A step that would reach or pass the target lands exactly on it, so repeated calls settle there
  // without overshooting.
  if (dist <= maxDistanceDelta || dist == 0.0f) return target;
  return current + delta / dist * maxDistanceDelta;
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vector3 Vector3::Max(Vector3 a, Vector3 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  float sqr = v.sqrMagnitude();
  // Comparing squares spares the root for vectors already short enough, and lets a zero vector
  // return before the division.
  if (sqr <= maxLength * maxLength) return v;
  return v / std::sqrt(sqr) * maxLength;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  float sqr = onNormal.sqrMagnitude();
  // A normal too short to give a direction projects to zero, which makes ProjectOnPlane return v
  // unchanged.
  if (sqr < Mathf::Epsilon) return zero;
  return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal) {
  // Mirrors correctly only for a unit normal, as no length is divided out. (1, -1, 0) against (0,
  // 1, 0) has dot -1 and becomes (1, 1, 0).
  return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  // Parallel and opposite vectors have a zero cross product and take the positive sign.
  float sign = Dot(axis, Cross(from, to)) >= 0.0f ? 1.0f : -1.0f;
  return Angle(from, to) * sign;
}

std::ostream& operator<<(std::ostream& os, Vector3 v) {
  return detail::WriteTuple(os, {v.x, v.y, v.z}, 2);
}

}  // namespace Engine
