#pragma once
// A sphere around `center` (in the object's own space). It stays round under uneven scale:
// the radius grows with the largest scale axis.
#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider final : public Cloneable<SphereCollider, Collider> {
 public:
  Vector3 center() const { return center_; }
  void set_center(Vector3 value) {
    center_ = value;
    ShapeChanged();
  }
  float radius() const { return radius_; }
  void set_radius(float value) {
    radius_ = value;
    ShapeChanged();
  }

  std::optional<RaycastHit> Intersect(const Ray& ray, float maxDistance) const override;
  bool WorldBounds(Bounds& bounds) const override;

 private:
  float WorldRadius() const;

  Vector3 center_;
  float radius_ = 0.5f;
};

}  // namespace Engine
