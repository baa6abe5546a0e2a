/*
 * Stores four floats and does componentwise arithmetic on them, with w treated like the other
 * three in lengths, dot products and comparison. Compound assignments go through the binary
 * operators, so each rule is written once. Conversions to and from Vector3 fill or drop w without
 * any homogeneous divide.
 */
#pragma once
// A 4-component float vector (shader parameters, homogeneous points).
#include <cmath>
#include <iosfwd>

#include <glm/vec4.hpp>

#include "engine/math/Vector3.h"

namespace Engine {

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_ = 0, float w_ = 0) : x(x_), y(y_), z(z_), w(w_) {}
  // Implicit, so a Vector3 can be passed where a Vector4 is expected. w becomes 0, which a 4x4
  // transform treats as a direction; a point needs w set to 1.
  constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0) {}
  explicit Vector4(const glm::vec4& v) : x(v.x), y(v.y), z(v.z), w(v.w) {}
  glm::vec4 glm() const { return {x, y, z, w}; }
  // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3).
  explicit operator Vector3() const { return {x, y, z}; }

  static const Vector4 zero, one;

  // There is no range check: an index other than 0, 1 or 2 refers to w.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

  float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Unit vector in the same direction; zero when the length is 1e-5 or less.
  Vector4 normalized() const;
  void Normalize() { *this = normalized(); }

  static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
  static Vector4 Lerp(Vector4 a, Vector4 b, float t);
  static Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }

  friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
  friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
  friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
  friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
  friend constexpr Vector4 operator*(float d, Vector4 a) { return a * d; }
  friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
  Vector4& operator+=(Vector4 o) { return *this = *this + o; }
  Vector4& operator-=(Vector4 o) { return *this = *this - o; }
  Vector4& operator*=(float d) { return *this = *this * d; }
  // Approximate, as the engine compares vectors: squared distance below 1e-10.
  friend bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
  // Inherits the tolerance of ==: vectors 1e-6 apart in one component have squared distance 1e-12
  // and are not unequal. A NaN component makes this true even against itself.
  friend bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }
};

// Defined after the struct because a constexpr object needs its type to be complete.
inline constexpr Vector4 Vector4::zero{0, 0, 0, 0};
inline constexpr Vector4 Vector4::one{1, 1, 1, 1};

// "(x, y, z, w)" with two decimals.
std::ostream& operator<<(std::ostream& os, Vector4 v);

}  // namespace Engine
