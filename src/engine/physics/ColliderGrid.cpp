/*
 * Answers ray casts over a list of colliders, either by trying them all or by walking a uniform
 * grid of cells along the ray. Nearest and All first ask UseCells, which builds the grid once the
 * version has held still for a few casts and lets FollowMoves adjust it to moved transforms.
 * Colliders that fit no cells go to everywhere_, later movers to strays_, and each walk tries
 * both. These lists hold indices into colliders_, so an edit puts the grid out of use until the
 * next Build.
 */
#include "engine/physics/ColliderGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine::detail {
namespace {

// Below this many colliders trying them all is as quick as any cell walk.
constexpr std::size_t kFewest = 16;
// Casts the world must hold still for before the cells are built.
constexpr int kStillCasts = 3;
// A collider spanning more cells than this is tried by every cast instead.
constexpr std::size_t kWidest = 64;
// Bounds beyond this distance from the origin are tried by every cast.
constexpr float kFarthest = 1e15f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

bool Sees(int layerMask, const Collider& collider) {
  if (!Physics::queriesHitTriggers && collider.isTrigger) return false;
  // Shifted as unsigned so that layer 31, the sign bit, reads like the others. Mask 8 sees layer
  // 3, since 8 >> 3 is 1.
  return (static_cast<unsigned>(layerMask) >> collider.gameObject()->layer()) & 1u;
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float Largest(Vector3 v) { return std::max({v.x, v.y, v.z}); }

Vector3 Abs(Vector3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

}  // namespace

void ColliderGrid::Add(Collider* collider) {
  colliders_.push_back(collider);
  ++edits_;
}

// Erasing shifts the index of each later collider, so the edit count must change to keep the old
// cell lists from being read.
void ColliderGrid::Remove(Collider* collider) {
  std::erase(colliders_, collider);
  ++edits_;
}

// One sum stands for both counters, which works as long as neither goes down.
std::uint64_t ColliderGrid::CurrentVersion() const { return edits_ + Mesh::geometryVersion(); }

bool ColliderGrid::cellsInUse() const { return colliders_.size() >= kFewest && CurrentVersion() == built_; }

// With enough colliders, the first two casts after a version change try them all; the third builds
// the cells and uses them. Moves do not change this version, so they reach FollowMoves instead.
bool ColliderGrid::UseCells() {
  if (colliders_.size() < kFewest) return false;
  const std::uint64_t now = CurrentVersion();
  if (now == built_) {
    FollowMoves();
    return true;
  }
  if (now != seen_) {
    seen_ = now;
    stillCasts_ = 0;
  }
  if (++stillCasts_ < kStillCasts) return false;
  Build();
  built_ = now;
  return true;
}

bool ColliderGrid::CellBounds(std::uint32_t index, Bounds& b) const {
  const bool bounded = colliders_[index]->WorldBounds(b) && Finite(b.center) && Finite(b.extents) &&
                       Largest(Vector3::Max(Abs(b.center), Abs(b.extents))) < kFarthest;
  if (!bounded) return false;
  // A little larger than the shape, so that rounding in the shapes' own tests and in the cell
  // walk never loses a hit on a cell's edge.
  b.extents = Abs(b.extents);
  // The margin grows with the coordinates, as float rounding does: extents of 1 centred at 100
  // give 101 * 4e-5 + 2e-6, about 0.004.
  b.Expand((Largest(Abs(b.center)) + Largest(b.extents)) * 4e-5f + 2e-6f);
  return true;
}

Vector3 ColliderGrid::FarCorner() const {
  Vector3 top;
  for (int a = 0; a < 3; ++a) top[a] = corner_[a] + static_cast<float>(count_[a]) * cell_;
  return top;
}

ColliderGrid::Range ColliderGrid::RangeOf(const Bounds& b) const {
  Range r;
  const Vector3 mn = b.min(), mx = b.max();
  for (int a = 0; a < 3; ++a) {
    // The clamp puts a box on the grid's far face into the last cell: with corner 0, cell 2 and 5
    // cells, 10 / 2 gives 5 and becomes 4.
    r.from[a] = std::clamp(static_cast<int>(std::floor((mn[a] - corner_[a]) / cell_)), 0, count_[a] - 1);
    r.to[a] = std::clamp(static_cast<int>(std::floor((mx[a] - corner_[a]) / cell_)), 0, count_[a] - 1);
  }
  return r;
}

// Fills the cells in two passes, counting and then placing, so that cell c owns cellItems_ from
// cellStart_[c] up to cellStart_[c + 1].
void ColliderGrid::Build() {
  const std::size_t n = colliders_.size();
  triedIn_.assign(n, 0);
  cast_ = 0;
  everywhere_.clear();
  strays_.clear();
  cellStart_.clear();
  cellItems_.clear();
  ranges_.assign(n, Range{});
  placed_.assign(n, false);
  // Boxes are measured from here on, so FollowMoves later looks only at poses changed after this
  // version.
  followed_ = Transform::poseVersion();

  std::vector<Bounds> bounds(n);
  std::vector<std::uint32_t> placed;
  std::vector<float> sizes;
  Vector3 lo = Vector3::one * kInfinity, hi = Vector3::one * -kInfinity;
  for (std::uint32_t i = 0; i < n; ++i) {
    Bounds& b = bounds[i];
    if (!CellBounds(i, b)) {
      everywhere_.push_back(i);
      continue;
    }
    lo = Vector3::Min(lo, b.min());
    hi = Vector3::Max(hi, b.max());
    sizes.push_back(Largest(b.size()));
    placed.push_back(i);
  }
  // cellStart_ stays empty here, which tells Walk that there is no grid.
  if (placed.empty()) return;

  // Cells about as large as a typical collider, and about as many as there are colliders.
  const Vector3 extent = hi - lo;
  const float widest = Largest(extent);
  auto middle = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
  // Only the median is needed, so a full sort is spared, and a few huge colliders do not inflate
  // the cells.
  std::nth_element(sizes.begin(), middle, sizes.end());
  // Keeps a nearly flat world from having almost no volume. 1000 small colliders over 100 by 0 by
  // 100 get a thickness of 0.1, a volume of 1000 and a first cell size of 1.
  const float floor = std::max(widest * 1e-3f, 1e-6f);
  const float volume = std::max(extent.x, floor) * std::max(extent.y, floor) * std::max(extent.z, floor);
  cell_ = std::max(std::cbrt(volume / static_cast<float>(placed.size())), *middle);
  // Very wide worlds can overflow the volume to infinity; the widest extent then serves as the
  // cell size.
  if (!(cell_ > 0) || !std::isfinite(cell_)) cell_ = std::max(widest, 1.0f);
  // Bounds the memory for cells. In the flat example 100 * 1 * 100 exceeds 4064, and three
  // enlargements to about 1.95 bring it to 52 * 1 * 52.
  const double most = 4.0 * static_cast<double>(placed.size()) + 64;
  for (;;) {
    double cells = 1;
    for (int a = 0; a < 3; ++a) {
      count_[a] = std::max(1, static_cast<int>(std::ceil(extent[a] / cell_)));
      cells *= count_[a];
    }
    if (cells <= most) break;
    cell_ *= 1.25f;
  }
  corner_ = lo;

  auto forEachCell = [&](const Range& r, auto&& f) {
    for (int z = r.from[2]; z <= r.to[2]; ++z)
      for (int y = r.from[1]; y <= r.to[1]; ++y)
        for (int x = r.from[0]; x <= r.to[0]; ++x) f(static_cast<std::size_t>(x + count_[0] * (y + count_[1] * z)));
  };
  const std::size_t cells = static_cast<std::size_t>(count_[0]) * count_[1] * count_[2];
  cellStart_.assign(cells + 1, 0);
  std::vector<std::uint32_t> inCells;
  for (std::uint32_t i : placed) {
    const Range r = RangeOf(bounds[i]);
    std::size_t span = 1;
    for (int a = 0; a < 3; ++a) span *= static_cast<std::size_t>(r.to[a] - r.from[a] + 1);
    if (span > kWidest) {
      everywhere_.push_back(i);
      continue;
    }
    // Counts go one slot up so that the running sum turns them into starts: 2, 0 and 3 items
    // become 0, 2, 2, 5.
    forEachCell(r, [&](std::size_t c) { ++cellStart_[c + 1]; });
    inCells.push_back(i);
    ranges_[i] = r;
    placed_[i] = true;
  }
  for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  cellItems_.resize(cellStart_[cells]);
  // A copy serves as each cell's write position, leaving cellStart_ intact.
  std::vector<std::uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
  // Filled in entry order, so each cell lists its colliders ascending.
  for (std::uint32_t i : inCells) forEachCell(ranges_[i], [&](std::size_t c) { cellItems_[next[c]++] = i; });
}

// Cell lists are never edited for a move. A collider that leaves its cells becomes a stray, tried
// by each walk until the next Build.
void ColliderGrid::FollowMoves() {
  const std::uint64_t pose = Transform::poseVersion();
  if (pose == followed_) return;
  const std::uint64_t since = followed_;
  followed_ = pose;
  const Vector3 top = FarCorner();
  for (std::uint32_t i = 0; i < colliders_.size(); ++i) {
    if (!placed_[i] || colliders_[i]->transform()->lastPoseChange() <= since) continue;
    // Still inside the grid and inside the cells that list it: nothing to do.
    Bounds b;
    bool holds = CellBounds(i, b);
    if (holds) {
      const Vector3 mn = b.min(), mx = b.max();
      const Range r = RangeOf(b), was = ranges_[i];
      // The grid's own edges are checked too, because RangeOf clamps and would place a box outside
      // the grid in an edge cell.
      for (int a = 0; a < 3 && holds; ++a)
        holds = mn[a] >= corner_[a] && mx[a] <= top[a] && r.from[a] >= was.from[a] && r.to[a] <= was.to[a];
    }
    if (holds) continue;
    placed_[i] = false;
    strays_.push_back(i);
  }
  // Many strays would cost as much as trying everything. With 1000 colliders the limit is 125, so
  // 126 strays cause a rebuild.
  if (strays_.size() > std::max(kFewest, colliders_.size() / 8)) Build();
}

// Visits the unlisted colliders, then those in the cells the ray crosses, nearest cell first.
// limit is asked again at each cell, so a hit found by visit can end the walk early.
template <class Visit, class Limit>
void ColliderGrid::Walk(const Ray& ray, float maxDistance, Visit&& visit, Limit&& limit) {
  // A collider is marked as tried by storing this cast's number, which spares clearing the marks
  // each time. On wrap-around they must be cleared, or old marks could match again.
  if (++cast_ == 0) {
    std::fill(triedIn_.begin(), triedIn_.end(), 0);
    cast_ = 1;
  }
  for (std::uint32_t i : everywhere_) visit(i);
  for (std::uint32_t i : strays_) {
    triedIn_[i] = cast_;  // still listed in the cells it left
    visit(i);
  }
  if (cellStart_.empty()) return;

  // The part of the ray inside the grid.
  const Vector3 o = ray.origin, d = ray.direction, top = FarCorner();
  // Clips the ray against the grid's three pairs of faces, keeping the latest entry and the
  // earliest exit.
  float t0 = 0, t1 = maxDistance;
  int step[3] = {0, 0, 0};
  for (int a = 0; a < 3; ++a) {
    const float lo = corner_[a], hi = top[a];
    if (std::abs(d[a]) < 1e-12f) {
      if (o[a] < lo || o[a] > hi) return;
      continue;
    }
    step[a] = d[a] > 0 ? 1 : -1;
    float ta = (lo - o[a]) / d[a], tb = (hi - o[a]) / d[a];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
  }
  if (!(t0 <= t1)) return;
  // Some slack for rounding: a hit that far beyond a cell's start is still looked for in it.
  auto slack = [&](float t) { return t + (std::abs(t) + cell_) * 1e-5f; };
  const float end = slack(t1);

  int at[3];
  const Vector3 start = ray.GetPoint(t0);
  for (int a = 0; a < 3; ++a)
    at[a] = std::clamp(static_cast<int>(std::floor((start[a] - corner_[a]) / cell_)), 0, count_[a] - 1);
  for (float enter = t0;;) {
    // A hit may lie beyond the cell in which its collider was first met, so the walk goes on until
    // a cell starts past the best hit.
    if (enter > slack(limit())) return;
    const std::size_t cell = static_cast<std::size_t>(at[0] + count_[0] * (at[1] + count_[1] * at[2]));
    for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
      const std::uint32_t i = cellItems_[k];
      if (triedIn_[i] == cast_) continue;
      triedIn_[i] = cast_;
      visit(i);
    }
    // On to the neighbour whose shared face the ray crosses first.
    float leave = kInfinity;
    int axis = -1;
    for (int a = 0; a < 3; ++a) {
      if (step[a] == 0) continue;
      // The face ahead is the upper one when stepping up: with corner 0, cell 2 and index 3 it is
      // at 8, or at 6 when stepping down.
      const float face = corner_[a] + static_cast<float>(at[a] + (step[a] > 0 ? 1 : 0)) * cell_;
      const float t = (face - o[a]) / d[a];
      if (t < leave) {
        leave = t;
        axis = a;
      }
    }
    if (axis < 0 || leave > end) return;
    at[axis] += step[axis];
    if (at[axis] < 0 || at[axis] >= count_[axis]) return;
    // Rounding or the clamped start cell can put a face slightly behind the ray's progress; enter
    // must not go back.
    enter = std::max(enter, leave);
  }
}

std::optional<RaycastHit> ColliderGrid::Nearest(const Ray& ray, float maxDistance, int layerMask) {
  std::optional<RaycastHit> best;
  if (!(maxDistance >= 0) || ray.direction.sqrMagnitude() == 0) return best;
  // UseCells comes first so that each accepted cast counts towards the build, even one whose ray
  // is not finite and cannot be walked.
  if (!UseCells() || !Finite(ray.origin) || !Finite(ray.direction)) {
    // The strict comparison leaves equal distances to the collider that entered first.
    for (const Collider* collider : colliders_)
      if (Sees(layerMask, *collider))
        if (auto hit = collider->Intersect(ray, maxDistance); hit && (!best || hit->distance < best->distance))
          best = hit;
    return best;
  }
  std::uint32_t bestIndex = 0;
  Walk(
      ray, maxDistance,
      [&](std::uint32_t i) {
        const Collider& collider = *colliders_[i];
        if (!Sees(layerMask, collider)) return;
        // Passing the best distance lets shapes reject farther hits early; one at exactly that
        // distance must still be reported for the tie below.
        auto hit = collider.Intersect(ray, best ? best->distance : maxDistance);
        // Cells are not visited in entry order, so ties go to the lower index, matching the plain
        // loop.
        if (hit && (!best || hit->distance < best->distance || (hit->distance == best->distance && i < bestIndex))) {
          best = hit;
          bestIndex = i;
        }
      },
      [&] { return best ? best->distance : kInfinity; });
  return best;
}

std::vector<RaycastHit> ColliderGrid::All(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  if (!(maxDistance >= 0) || ray.direction.sqrMagnitude() == 0) return hits;
  if (!UseCells() || !Finite(ray.origin) || !Finite(ray.direction)) {
    for (const Collider* collider : colliders_)
      if (Sees(layerMask, *collider))
        if (auto hit = collider->Intersect(ray, maxDistance)) hits.push_back(*hit);
    return hits;
  }
  std::vector<std::pair<std::uint32_t, RaycastHit>> found;
  Walk(
      ray, maxDistance,
      [&](std::uint32_t i) {
        const Collider& collider = *colliders_[i];
        if (!Sees(layerMask, collider)) return;
        if (auto hit = collider.Intersect(ray, maxDistance)) found.emplace_back(i, *hit);
      },
      [] { return kInfinity; });
  // Restores entry order, the order the plain loop gives; hits are not sorted by distance.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  hits.reserve(found.size());
  for (const auto& f : found) hits.push_back(f.second);
  return hits;
}

}  // namespace Engine::detail
