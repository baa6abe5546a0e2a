#pragma once
// The colliders of the world in the order they entered it, and the casts' broad phase: a
// uniform grid of cells over their world bounds, so that a cast tries only the colliders in the
// cells it crosses (besides the endless ones and those too large for cells), nearer cells
// first, and stops once no later cell can hold a nearer hit.
//
// The cells hold while no collider enters, leaves or changes its shape and no mesh changes its
// geometry (Mesh::geometryVersion). Building them costs a few plain casts, so they are built
// only once that has held for a few casts; until then a cast tries every collider in order.
// Moves do not throw the cells away: at the first cast after transforms moved, only colliders
// whose transform or an ancestor moved (Transform::lastPoseChange) are looked at again; one
// still inside the cells it was put in stays there, one that left them is tried by every cast
// until the cells are built again, which happens at once when too many have left.
// Either way a cast finds exactly what trying every collider finds.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/math/Bounds.h"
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
  // How many colliders moved out of their cells since they were built (for tests).
  std::size_t strays() const { return strays_.size(); }

 private:
  // What the cells were built from: this grid's own edits with the meshes' geometry count.
  std::uint64_t CurrentVersion() const;
  bool UseCells();
  void Build();
  // Looks again at the colliders whose transforms moved since the last look.
  void FollowMoves();
  struct Range {
    int from[3], to[3];
  };
  // The collider's bounds as the cells hold them (a little larger than its shape); false when
  // it has none that cells can hold.
  bool CellBounds(std::uint32_t index, Bounds& bounds) const;
  Range RangeOf(const Bounds& bounds) const;
  // The grid's corner opposite corner_.
  Vector3 FarCorner() const;
  // Calls visit(index) for every collider the ray may hit within [0, limit()], each once;
  // limit() may shrink as hits are found.
  template <class Visit, class Limit>
  void Walk(const Ray& ray, float maxDistance, Visit&& visit, Limit&& limit);

  std::vector<Collider*> colliders_;
  std::uint64_t edits_ = 0;
  std::uint64_t built_ = ~0ull, seen_ = ~0ull;
  int stillCasts_ = 0;
  // The pose count at the last look at moves; each collider's cells (valid while placed_).
  std::uint64_t followed_ = 0;
  std::vector<Range> ranges_;
  std::vector<bool> placed_;
  // Colliders that left their cells: tried by every cast.
  std::vector<std::uint32_t> strays_;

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
