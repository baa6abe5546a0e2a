#pragma once
// Ray casts against the colliders in the world. A layer mask selects the layers a cast sees;
// the default mask sees every layer but "Ignore Raycast". A zero direction or a negative
// distance hits nothing.
#include <cstddef>
#include <limits>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // The nearest hit; `hit` is set to it, or to the empty record when there is none.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                      float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers);
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                            float maxDistance = Infinity,
                                            int layerMask = DefaultRaycastLayers);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                            int layerMask = DefaultRaycastLayers);

  // Headless nothing moves by itself; the switch is kept for those who set and read it.
  static bool autoSimulation;
  static bool queriesHitTriggers;

  // The colliders in the world, in the order they entered it.
  static std::vector<Collider*> colliders();
  // Whether the next cast walks the cells of the colliders' bounds rather than trying every
  // collider (see ColliderGrid.h); the results are the same either way.
  static bool castsUseCells();
  // How many colliders have moved out of the cells they were put in since the cells were built
  // (each is tried by every cast until they are built again).
  static std::size_t collidersOutOfCells();

 private:
  friend class Collider;
  static void Add(Collider* collider);
  static void Remove(Collider* collider);
  static void ShapeChanged();
};

}  // namespace Engine
