/*
 * Builds transforms and applies them to points and directions. Storage is column-major, so
 * m[column][row] is the order throughout.
 */
#include "engine/math/Matrix4x4.h"

#include <ostream>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/TupleText.h"

namespace Engine {

Matrix4x4::Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
    : m(c0.glm(), c1.glm(), c2.glm(), c3.glm()) {}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  // Normalised so that a non-unit quaternion cannot add scale of its own.
  glm::mat4 r = glm::mat4_cast(Quaternion::Normalize(rotation).glm());
  glm::mat4 result = glm::translate(glm::mat4(1.0f), position.glm()) * r;
  // glm's translate and scale multiply on the right, giving T * R * S: scale 2 and position (1, 0,
  // 0) take (1, 0, 0) to (3, 0, 0).
  return Matrix4x4(glm::scale(result, scale.glm()));
}

void Matrix4x4::SetRow(int i, Vector4 v) {
  m[0][i] = v.x;
  m[1][i] = v.y;
  m[2][i] = v.z;
  m[3][i] = v.w;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  glm::vec4 r = m * glm::vec4(p.glm(), 1.0f);
  // With w at 0 the result is left undivided.
  float w = r.w != 0.0f ? 1.0f / r.w : 1.0f;
  return {r.x * w, r.y * w, r.z * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  glm::vec4 r = m * glm::vec4(p.glm(), 1.0f);
  return {r.x, r.y, r.z};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  // A w of 0 cancels the translation column.
  glm::vec4 r = m * glm::vec4(v.glm(), 0.0f);
  return {r.x, r.y, r.z};
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) {
  for (int row = 0; row < 4; ++row) {
    Vector4 r = m.GetRow(row);
    detail::WriteTuple(os, {r.x, r.y, r.z, r.w}, 5);
    if (row < 3) os << '\n';
  }
  return os;
}

}  // namespace Engine
