#pragma once
// A 4x4 transformation matrix for column vectors (p' = M * p), on glm's column-major storage.
// Element access is (row, column), as the engine indexes matrices.
#include <iosfwd>

#include <glm/mat4x4.hpp>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace Engine {

struct Matrix4x4 {
  glm::mat4 m{1.0f};

  Matrix4x4() = default;
  explicit Matrix4x4(const glm::mat4& value) : m(value) {}
  // Built from its four columns.
  Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3);

  static const Matrix4x4 identity;
  static const Matrix4x4 zero;

  // Translation, then rotation, then scale applied to a point: T * R * S.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4x4 Translate(Vector3 v) { return TRS(v, Quaternion::identity, Vector3::one); }
  static Matrix4x4 Rotate(Quaternion q) { return TRS(Vector3::zero, q, Vector3::one); }
  static Matrix4x4 Scale(Vector3 v) { return TRS(Vector3::zero, Quaternion::identity, v); }

  float operator()(int row, int column) const { return m[column][row]; }
  float& operator()(int row, int column) { return m[column][row]; }
  Vector4 GetColumn(int i) const { return Vector4(m[i]); }
  Vector4 GetRow(int i) const { return {m[0][i], m[1][i], m[2][i], m[3][i]}; }
  void SetColumn(int i, Vector4 v) { m[i] = v.glm(); }
  void SetRow(int i, Vector4 v);

  Matrix4x4 inverse() const { return Matrix4x4(glm::inverse(m)); }
  Matrix4x4 transpose() const { return Matrix4x4(glm::transpose(m)); }
  float determinant() const { return glm::determinant(m); }
  bool isIdentity() const { return m == glm::mat4(1.0f); }

  // Full projective transform of a point (divides by w).
  Vector3 MultiplyPoint(Vector3 p) const;
  // Affine transform of a point (ignores the projective row).
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  // Transforms a direction: rotation and scale, no translation.
  Vector3 MultiplyVector(Vector3 v) const;

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) { return Matrix4x4(a.m * b.m); }
  friend Vector4 operator*(const Matrix4x4& a, Vector4 v) { return Vector4(a.m * v.glm()); }
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) { return a.m == b.m; }
  friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
};

inline const Matrix4x4 Matrix4x4::identity{glm::mat4(1.0f)};
inline const Matrix4x4 Matrix4x4::zero{glm::mat4(0.0f)};

// Four rows, each "(a, b, c, d)" with five decimals, separated by new lines.
std::ostream& operator<<(std::ostream& os, const Matrix4x4& m);

}  // namespace Engine
