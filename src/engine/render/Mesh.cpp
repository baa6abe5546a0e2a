/*
 * Checks triangle indices against the current vertices and can drop the arrays on upload while
 * keeping their counts.
 */
#include "engine/render/Mesh.h"

#include <stdexcept>

namespace Engine {

// All indices are checked before the assignment, so a refused list leaves the old triangles. Set
// the vertices first: with 3 vertices, index 3 throws.
void Mesh::set_triangles(std::vector<int> indices) {
  for (int i : indices)
    if (i < 0 || i >= static_cast<int>(vertices_.size()))
      throw std::out_of_range("Mesh: triangle index " + std::to_string(i) + " outside the " +
                              std::to_string(vertices_.size()) + " vertices");
  triangles_ = std::move(indices);
  GeometryChanged();
}

void Mesh::UploadMeshData(bool markNoLongerReadable) {
  ++uploads_;
  // Saved before the arrays are cleared.
  vertexCount_ = static_cast<int>(vertices_.size());
  indexCount_ = static_cast<int>(triangles_.size());
  if (!markNoLongerReadable) return;
  readable_ = false;
  GeometryChanged();
  vertices_.clear();
  uv_.clear();
  uv2_.clear();
  colors_.clear();
  triangles_.clear();
}

}  // namespace Engine
