#pragma once
// The component that gives an object its mesh (Mesh.h), the one a mesh renderer on the same
// object draws. Copies of an object share the mesh, as they share materials.
//
// In descriptions: {"type": "MeshFilter", "mesh": {"name": "Cube", "bounds": {"center": [0, 0.5, 0], "size": [1, 1, 1]}}}
#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace Engine {

class MeshFilter final : public Cloneable<MeshFilter> {
 public:
  // A filter that comes, goes or changes its mesh changes the shape of a mesh collider beside it.
  MeshFilter() { Mesh::GeometryChanged(); }
  MeshFilter(const MeshFilter& other) : Cloneable(other), mesh_(other.mesh_) { Mesh::GeometryChanged(); }
  ~MeshFilter() override { Mesh::GeometryChanged(); }

  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void set_sharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    Mesh::GeometryChanged();
  }
  void set_mesh(std::shared_ptr<Mesh> mesh) { set_sharedMesh(std::move(mesh)); }

 protected:
  bool takesPartInFrames() const override { return false; }

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace Engine
