#pragma once
// A shape on a game object that rays can hit, in the object's world pose (position, rotation
// and scale) and on the object's layer. Only colliders that are enabled and active in the
// hierarchy are in the world; they are tried in the order they entered it.
#include <optional>

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

namespace Engine {

class Collider : public Component {
 public:
  bool enabled() const { return enabledSelf(); }
  void set_enabled(bool value) { SetEnabledSelf(value); }
  // Triggers are hit by rays too (while Physics::queriesHitTriggers is on).
  bool isTrigger = false;

  // This collider alone, whatever its layer: the nearest hit within maxDistance. False (and
  // hit left alone) when disabled or inactive.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  // The ray's hit with the shape, if any, within maxDistance; the ray's direction is a unit
  // vector. A ray that starts inside a solid shape does not hit it.
  virtual std::optional<RaycastHit> Intersect(const Ray& ray, float maxDistance) const = 0;
  // A box in the world holding every point where Intersect can hit; false for an endless
  // shape (tried by every cast).
  virtual bool WorldBounds(Bounds&) const { return false; }

 protected:
  Collider() = default;
  Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}
  void OnEnable() override;
  void OnDisable() override;
  // Every change of a shape's own fields is told to the casts' cells.
  static void ShapeChanged();
};

}  // namespace Engine
