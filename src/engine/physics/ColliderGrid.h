#pragma once
// The colliders of the world in the order they entered it, and the casts' broad phase: a
// uniform grid of cells over their world bounds, so that a cast tries only the colliders in the
// cells it crosses (besides the endless ones and those too large for cells), nearer cells
// first, and stops once no later cell can hold a nearer hit.
//
// The cells hold while no collider enters, leaves or changes its shape, no mesh changes its
// geometry (Mesh::geometryVersion) and no transform moves (Transform::poseVersion). Building
// them costs a few plain casts, so they are built only once the world has held still for a few
// casts; until then a cast tries every collider in order.
// Either way a cast finds exactly what trying every collider finds.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;

namespace detail {

class ColliderGrid {
 public:
  void Add(Collider* collider);
  void Remove(Collider* collider);
  void ShapeChanged() { ++edits_; }
  const std::vector<Collider*>& colliders() const { return colliders_; }

  // The nearest hit within maxDistance among the colliders on the mask's layers; of equally
  // near hits, the collider that entered the world first.
  std::optional<RaycastHit> Nearest(const Ray& ray, float maxDistance, int layerMask);
  // Every hit within maxDistance, in the order the colliders entered the world.
  std::vector<RaycastHit> All(const Ray& ray, float maxDistance, int layerMask);

  // Whether the cells are up to date (for tests: the grid takes part in the next cast).
  bool cellsInUse() const;

 private:
  // What the cells were built from: the transforms' pose count, and this grid's own edits with
  // the meshes' geometry count.
  using Version = std::pair<std::uint64_t, std::uint64_t>;
  Version CurrentVersion() const;
  bool UseCells();
  void Build();
  // Calls visit(index) for every collider the ray may hit within [0, limit()], each once;
  // limit() may shrink as hits are found.
  template <class Visit, class Limit>
  void Walk(const Ray& ray, float maxDistance, Visit&& visit, Limit&& limit);

  std::vector<Collider*> colliders_;
  std::uint64_t edits_ = 0;
  Version built_{~0ull, ~0ull}, seen_{~0ull, ~0ull};
  int stillCasts_ = 0;

  // Built from colliders_ at built_: the grid's corner, cell size and cells along each axis;
  // each cell's colliders (by index, ascending) in one array with the cells' starts; and the
  // colliders every cast tries.
  Vector3 corner_;
  float cell_ = 1;
  int count_[3] = {0, 0, 0};
  std::vector<std::uint32_t> cellStart_, cellItems_, everywhere_;
  // The cast that last tried each collider, so that one found in many cells is tried once.
  std::vector<std::uint32_t> triedIn_;
  std::uint32_t cast_ = 0;
};

}  // namespace detail
}  // namespace Engine
