/*
 * Builds, blends and decomposes rotations, with degrees at the interface and radians inside. Most
 * constructors go through AngleAxis or Normalize, so degenerate input ends in identity and not in
 * NaN. Since q and -q are the same rotation, the blending and angle code has to allow for the
 * sign.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/TupleText.h"

namespace Engine {
namespace {
// Angle in degrees wrapped into [0, 360).
float Wrap360(float degrees) {
  // fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r = 0.0f;  // -1e-8 wraps to 360 in float
  return r;
}
}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  return AngleAxis(y, Vector3::up) * AngleAxis(x, Vector3::right) * AngleAxis(z, Vector3::forward);
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
  Vector3 n = axis.normalized();
  if (n == Vector3::zero) return identity;
  // A quaternion stores the half angle: 180 degrees about Y gives about (0, 1, 0, 0).
  float half = angle * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
  Vector3 f = forward.normalized();
  if (f == Vector3::zero) return identity;
  // The operand order matters: Y cross Z is +X, and swapping them would mirror the basis.
  Vector3 right = Vector3::Cross(upwards, f);
  if (right.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);
  // The cross product is shorter than 1 unless upwards is a unit vector at right angles to f. Once
  // right has unit length, up does too.
  right.Normalize();
  Vector3 up = Vector3::Cross(f, right);
  glm::mat3 basis(right.glm(), up.glm(), f.glm());  // columns: the rotated X, Y and Z axes
  return Normalize(Quaternion(glm::quat_cast(basis)));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  if (a == Vector3::zero || b == Vector3::zero) return identity;
  float d = Mathf::Clamp(Vector3::Dot(a, b), -1.0f, 1.0f);
  if (d < -0.999999f) {
    // Opposite directions: any axis perpendicular to `from` will do.
    Vector3 axis = Vector3::Cross(Vector3::right, a);
    // The first cross product vanishes when a lies along X, so Y is used instead.
    if (axis.sqrMagnitude() < 1e-12f) axis = Vector3::Cross(Vector3::up, a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin and w is 1 + cos, which normalise to the half angle without
  // trigonometry. X to Y gives (0, 0, 1, 1), or 90 degrees about Z. Near-opposite inputs bring all
  // four towards 0, hence the branch above.
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  // glm::slerp negates one input when the dot product is negative, which keeps the path short.
  return Normalize(Quaternion(glm::slerp(a.glm(), b.glm(), t)));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  // Flipping b when the dot product is negative blends along the shorter way round.
  float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  return Normalize({a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t,
                    a.z + (b.z * sign - a.z) * t, a.w + (b.w * sign - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  // Avoids dividing by zero. Angle reports 0 for gaps under about 0.16 degrees, so the result
  // snaps to the target there.
  if (angle == 0.0f) return to;
  // A 90 degree gap with a limit of 30 gives t = 1/3.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Inverse(Quaternion q) {
  float n = Dot(q, q);
  if (n <= 0.0f) return identity;
  // Dividing by the squared length makes this a true inverse for non-unit quaternions too.
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(Quaternion q) {
  float n = std::sqrt(Dot(q, q));
  if (n < Mathf::Epsilon) return identity;
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value treats q and -q alike, and the cap keeps acos in its domain. Both inputs
  // are expected to be unit length.
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Vector3 Quaternion::eulerAngles() const {
  Quaternion q = Normalize(*this);
  // Entries of the rotation matrix R = Ry * Rx * Rz that identify the three angles.
  float r12 = 2.0f * (q.y * q.z - q.w * q.x);  // -sin(x)
  float r10 = 2.0f * (q.x * q.y + q.w * q.z);  //  cos(x) sin(z)
  float r11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  float r02 = 2.0f * (q.x * q.z + q.w * q.y);  //  sin(y) cos(x)
  float r22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  float sx = Mathf::Clamp(-r12, -1.0f, 1.0f);
  float ex, ey, ez;
  if (std::fabs(sx) < 0.9999995f) {
    // asin yields only -90 to 90, so X reads back in [0, 90] or [270, 360). Euler(100, 0, 0)
    // returns about (80, 180, 180), the same rotation.
    ex = std::asin(sx);
    ey = std::atan2(r02, r22);
    ez = std::atan2(r10, r11);
  } else {
    // Looking straight up or down: Y and Z turn about the same axis; put it all in Y.
    float r00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    float r20 = 2.0f * (q.x * q.z - q.w * q.y);
    ex = sx > 0 ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
    // With cos(x) near 0 the terms used above are only rounding noise; r20 and r00 still hold the
    // turn.
    ey = std::atan2(-r20, r00);
    ez = 0.0f;
  }
  return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  Quaternion q = Normalize(*this);
  float w = Mathf::Clamp(q.w, -1.0f, 1.0f);
  angle = 2.0f * std::acos(w) * Mathf::Rad2Deg;
  float s = std::sqrt(1.0f - w * w);
  // Near zero rotation the axis is undefined and s would divide by almost 0, so X stands in.
  axis = s < 1e-6f ? Vector3::right : Vector3(q.x / s, q.y / s, q.z / s);
}

// The product applies b first, then a.
Quaternion operator*(Quaternion a, Quaternion b) { return Quaternion(a.glm() * b.glm()); }

Vector3 operator*(Quaternion q, Vector3 v) { return Vector3(q.glm() * v.glm()); }

std::ostream& operator<<(std::ostream& os, Quaternion q) {
  return detail::WriteTuple(os, {q.x, q.y, q.z, q.w}, 5);
}

}  // namespace Engine
