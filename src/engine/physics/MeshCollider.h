#pragma once
// A collider shaped by a mesh in the object's own space: the mesh's triangles (hit from either
// side), or, for a mesh that keeps no triangles, the box of its bounds. The mesh is the one
// set here, else the one of the object's MeshFilter; without a mesh nothing is hit.
//
// In descriptions: {"type": "MeshCollider"} (the MeshFilter's mesh) or with its own
// {"mesh": {"name": "Hex", "bounds": {"center": [0, 0, 0], "size": [1.7, 0.02, 1.7]}}}.
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace Engine {

class MeshCollider final : public Cloneable<MeshCollider, Collider> {
 public:
  // The mesh set on the collider (may be none: the MeshFilter's mesh is used then).
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void set_sharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
  }

  std::optional<RaycastHit> Intersect(const Ray& ray, float maxDistance) const override;
  // The world box of the triangles' corners, or of the bounds' box for a mesh without triangles.
  bool WorldBounds(Bounds& bounds) const override;

 private:
  std::shared_ptr<Mesh> Shape() const;

  std::shared_ptr<Mesh> mesh_;
};

}  // namespace Engine
