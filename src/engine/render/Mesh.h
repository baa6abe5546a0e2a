#pragma once
// Geometry: vertices with their UV sets and colours, triangles as index triples, and the box
// the mesh spans in its object's own space (its local bounds, which other parts measure
// objects by). Headless nothing is uploaded; a mesh keeps its arrays (while readable) so that
// whoever builds one can be checked. Meshes are shared assets (std::shared_ptr), like
// materials; copies of an object share its mesh.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

namespace Engine {

class Mesh final : public Object {
 public:
  Mesh() : Object("") {}
  explicit Mesh(std::string name, Bounds bounds = {}) : Object(std::move(name)), bounds_(bounds) {}

  const Bounds& bounds() const { return bounds_; }
  void set_bounds(const Bounds& bounds) {
    bounds_ = bounds;
    GeometryChanged();
  }

  const std::vector<Vector3>& vertices() const { return vertices_; }
  void set_vertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    GeometryChanged();
  }
  // UV set 0 and 1.
  const std::vector<Vector2>& uv() const { return uv_; }
  void set_uv(std::vector<Vector2> v) { uv_ = std::move(v); }
  const std::vector<Vector2>& uv2() const { return uv2_; }
  void set_uv2(std::vector<Vector2> v) { uv2_ = std::move(v); }
  const std::vector<Color>& colors() const { return colors_; }
  void set_colors(std::vector<Color> v) { colors_ = std::move(v); }
  const std::vector<int>& triangles() const { return triangles_; }
  // Index triples into the vertices; an index outside them is refused (std::out_of_range).
  void set_triangles(std::vector<int> indices);

  // The upload to the graphics card; with markNoLongerReadable the arrays are dropped here.
  void UploadMeshData(bool markNoLongerReadable);
  bool isReadable() const { return readable_; }
  int uploadCount() const { return uploads_; }
  // Counts survive the drop of the arrays.
  int vertexCount() const { return readable_ ? static_cast<int>(vertices_.size()) : vertexCount_; }
  int triangleIndexCount() const { return readable_ ? static_cast<int>(triangles_.size()) : indexCount_; }

  // A count that grows whenever any mesh's bounds, vertices or triangles change, or a mesh
  // filter comes, goes or changes its mesh: what a cache of mesh shapes (the ray casts' cells)
  // compares to know it still holds.
  static std::uint64_t geometryVersion() { return geometryVersion_; }
  static void GeometryChanged() { ++geometryVersion_; }

 private:
  static inline std::uint64_t geometryVersion_ = 0;

  std::vector<Vector3> vertices_;
  std::vector<Vector2> uv_, uv2_;
  std::vector<Color> colors_;
  std::vector<int> triangles_;
  Bounds bounds_;
  int vertexCount_ = 0;
  int indexCount_ = 0;
  int uploads_ = 0;
  bool readable_ = true;
};

}  // namespace Engine
