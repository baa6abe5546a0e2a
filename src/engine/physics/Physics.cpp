/*
 * Answers ray casts by passing them to one process-wide ColliderGrid, which Collider, as a friend,
 * keeps current through Add, Remove and ShapeChanged. The overloads taking an origin and a
 * direction build a Ray and forward to the Ray versions.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderGrid.h"
#include "engine/scene/GameObject.h"

namespace Engine {
namespace {

// Built on first use, so it is ready even when the first call comes from another file's static
// initialization.
detail::ColliderGrid& World() {
  static detail::ColliderGrid world;
  return world;
}

// Every hit of the ray within the distance, in the order the colliders entered the world.
std::vector<RaycastHit> Hits(const Ray& ray, float maxDistance, int layerMask) {
  return World().All(ray, maxDistance, layerMask);
}

// An engine reset restores the two switches only; this handler leaves the colliders in the world.
const bool kResetWithEngine = [] {
  AddResetHandler([] {
    Physics::autoSimulation = true;
    Physics::queriesHitTriggers = true;
  });
  return true;
}();

}  // namespace

bool Physics::autoSimulation = true;
bool Physics::queriesHitTriggers = true;

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  // The first of equally near hits wins.
  const auto nearest = World().Nearest(ray, maxDistance, layerMask);
  // Overwrites the caller's record on a miss too, so a hit from an earlier cast cannot linger in
  // it.
  hit = nearest.value_or(RaycastHit{});
  return nearest.has_value();
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
  return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
  RaycastHit ignored;
  return Raycast(Ray(origin, direction), ignored, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  auto hits = Hits(ray, maxDistance, layerMask);
  // Stable, so equally near hits keep the order their colliders entered the world: A at 5, B at 2,
  // C at 2 becomes B, C, A, and the first entry agrees with Raycast.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const auto& a, const auto& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask) {
  return RaycastAll(Ray(origin, direction), maxDistance, layerMask);
}

// Returns a copy of the list, so colliders may enter or leave while the caller loops over it; the
// pointers do not own them.
std::vector<Collider*> Physics::colliders() { return World().colliders(); }

bool Physics::castsUseCells() { return World().cellsInUse(); }

std::size_t Physics::collidersOutOfCells() { return World().strays(); }

void Physics::Add(Collider* collider) { World().Add(collider); }

void Physics::Remove(Collider* collider) { World().Remove(collider); }

void Physics::ShapeChanged() { World().ShapeChanged(); }

}  // namespace Engine
