#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace Engine {
namespace {

std::vector<Collider*>& World() {
  static std::vector<Collider*> world;
  return world;
}

bool Sees(int layerMask, const Collider& collider) {
  if (!Physics::queriesHitTriggers && collider.isTrigger) return false;
  return (static_cast<unsigned>(layerMask) >> collider.gameObject()->layer()) & 1u;
}

// Every hit of the ray within the distance, in the order the colliders entered the world.
std::vector<RaycastHit> Hits(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  if (!(maxDistance >= 0) || ray.direction.sqrMagnitude() == 0) return hits;
  for (Collider* collider : World())
    if (Sees(layerMask, *collider))
      if (auto hit = collider->Intersect(ray, maxDistance)) hits.push_back(*hit);
  return hits;
}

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
  const auto hits = Hits(ray, maxDistance, layerMask);
  // The first of equally near hits wins.
  auto nearest = std::min_element(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
    return a.distance < b.distance;
  });
  hit = nearest == hits.end() ? RaycastHit{} : *nearest;
  return nearest != hits.end();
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
  std::stable_sort(hits.begin(), hits.end(),
                   [](const auto& a, const auto& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask) {
  return RaycastAll(Ray(origin, direction), maxDistance, layerMask);
}

std::vector<Collider*> Physics::colliders() { return World(); }

void Physics::Add(Collider* collider) { World().push_back(collider); }

void Physics::Remove(Collider* collider) { std::erase(World(), collider); }

}  // namespace Engine
