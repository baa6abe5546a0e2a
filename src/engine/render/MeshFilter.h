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
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void set_sharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  void set_mesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

 protected:
  bool takesPartInFrames() const override { return false; }

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace Engine
