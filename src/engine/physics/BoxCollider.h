#pragma once
// A box in the object's own space: `center` and `size` along the object's axes.
#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Cloneable<BoxCollider, Collider> {
 public:
  Vector3 center() const { return center_; }
  void set_center(Vector3 value) {
    center_ = value;
    ShapeChanged();
  }
  Vector3 size() const { return size_; }
  void set_size(Vector3 value) {
    size_ = value;
    ShapeChanged();
  }

  std::optional<RaycastHit> Intersect(const Ray& ray, float maxDistance) const override;

  // A box in the collider's object space, hit as this collider is (other shapes that stand in
  // for a box use it).
  static std::optional<RaycastHit> IntersectBox(const Collider& collider, Vector3 center, Vector3 size,
                                                const Ray& ray, float maxDistance);
  // The world box holding such a box.
  static bool BoundsOfBox(const Collider& collider, Vector3 center, Vector3 size, Bounds& bounds);
  bool WorldBounds(Bounds& bounds) const override;

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::one;
};

}  // namespace Engine
