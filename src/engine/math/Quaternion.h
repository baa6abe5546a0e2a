#pragma once
// A rotation. Angles at the API are degrees; Euler angles are applied Z first, then X, then Y
// (so Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward)), and
// eulerAngles() reads back each angle in [0, 360).
#include <iosfwd>

#include <glm/gtc/quaternion.hpp>

#include "engine/math/Vector3.h"

namespace Engine {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  explicit Quaternion(const glm::quat& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
  glm::quat glm() const { return glm::quat(w, x, y, z); }

  static const Quaternion identity;

  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
  // Rotation by `angle` degrees about `axis` (normalised here); identity for a zero axis.
  static Quaternion AngleAxis(float angle, Vector3 axis);
  // Rotation whose +Z axis points along `forward` and whose +Y axis is as close to `upwards`
  // as possible. Identity for a zero forward; when `upwards` is parallel to `forward` the
  // shortest rotation from +Z is used.
  static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up);
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  // Shortest-path spherical interpolation; t clamped to [0, 1].
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Normalised linear interpolation; t clamped to [0, 1].
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
  static Quaternion Inverse(Quaternion q);
  static Quaternion Normalize(Quaternion q);
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees between two rotations, in [0, 180].
  static float Angle(Quaternion a, Quaternion b);

  // Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;
  void set_eulerAngles(Vector3 euler) { *this = Euler(euler); }
  Quaternion normalized() const { return Normalize(*this); }
  void ToAngleAxis(float& angle, Vector3& axis) const;

  friend Quaternion operator*(Quaternion a, Quaternion b);
  // Rotates a vector.
  friend Vector3 operator*(Quaternion q, Vector3 v);
  // Approximate, as the engine compares rotations: Dot above 0.999999.
  friend bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 0.999999f; }
  friend bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }
};

inline constexpr Quaternion Quaternion::identity{0, 0, 0, 1};

// "(x, y, z, w)" with five decimals.
std::ostream& operator<<(std::ostream& os, Quaternion q);

}  // namespace Engine
