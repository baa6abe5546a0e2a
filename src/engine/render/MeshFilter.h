#pragma once
// Meshes and the component that gives an object its mesh. Headless a mesh is its name and the
// box its vertices span in the object's own space (its local bounds); that box is what other
// parts measure objects by. Copies of an object share the mesh, as they share materials.
//
// In descriptions: {"type": "MeshFilter", "mesh": {"name": "Cube", "bounds": {"center": [0, 0.5, 0], "size": [1, 1, 1]}}}
#include <memory>
#include <string>

#include "engine/math/Bounds.h"
#include "engine/scene/Component.h"

namespace Engine {

class Mesh final : public Object {
 public:
  Mesh() = default;
  explicit Mesh(std::string name, Bounds bounds = {}) : Object(std::move(name)), bounds_(bounds) {}

  const Bounds& bounds() const { return bounds_; }
  void set_bounds(const Bounds& bounds) { bounds_ = bounds; }

 private:
  Bounds bounds_;
};

class MeshFilter final : public Cloneable<MeshFilter> {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void set_sharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

 protected:
  bool takesPartInFrames() const override { return false; }

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace Engine
