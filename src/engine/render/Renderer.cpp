/*
 * Keeps a process-wide list of living renderers, which constructors join and the destructor
 * leaves, so that inScenes can gather the visible ones without a scene walk. Materials are held
 * beside a parallel list of flags that tells which entries are already this renderer's own; both
 * lists must keep the same length. Assigning a shared material clears its flag, and the next
 * material() call copies it again.
 */
#include "engine/render/Renderer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneOrder.h"

namespace Engine {
namespace {
std::vector<Renderer*>& Live() {
  static std::vector<Renderer*>& live = *new std::vector<Renderer*>;
  return live;
}
}  // namespace

Renderer::Renderer() { Enter(); }

// The place in the live list is deliberately not copied, because Enter gives the new renderer its
// own.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      materials_(other.materials_),
      ownCopies_(other.ownCopies_),
      block_(other.block_),
      localBounds_(other.localBounds_),
      shadowCastingMode_(other.shadowCastingMode_),
      receiveShadows_(other.receiveShadows_),
      sortingOrder_(other.sortingOrder_) {
  Enter();
}

Renderer::~Renderer() {
  auto& live = Live();
  // Removal takes constant time by moving the last entry into the gap: with A, B, C, freeing A
  // leaves C, B and C's place becomes 0. For the last entry this is a harmless self-assignment.
  live[livePlace_] = live.back();
  live[livePlace_]->livePlace_ = livePlace_;
  live.pop_back();
}

void Renderer::Enter() {
  livePlace_ = Live().size();
  Live().push_back(this);
}

std::vector<Renderer*> Renderer::inScenes() {
  std::vector<Renderer*> shown;
  // Destroyed ones wait to be freed; inactive objects are not visited.
  for (Renderer* r : Live())
    if (r->handle().alive() && r->gameObject() && r->gameObject()->activeInHierarchy()) shown.push_back(r);
  // Removals shuffle the live list, so its order means nothing until it is sorted here.
  return InSceneOrder(shown);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::set_sharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    ownCopies_.push_back(false);
    return;
  }
  materials_[0] = std::move(material);
  ownCopies_[0] = false;
}

void Renderer::set_sharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  ownCopies_.assign(materials_.size(), false);
}

std::shared_ptr<Material>& Renderer::OwnCopy(std::size_t index) {
  auto& entry = materials_[index];
  if (!ownCopies_[index] && entry) {
    auto copy = std::make_shared<Material>(*entry);
    copy->set_name(entry->name() + " (Instance)");
    entry = std::move(copy);
  }
  // A null entry is flagged too, though there was nothing to copy.
  ownCopies_[index] = true;
  return entry;
}

std::shared_ptr<Material> Renderer::material() {
  if (materials_.empty()) return nullptr;
  return OwnCopy(0);
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
  for (std::size_t i = 0; i < materials_.size(); ++i) OwnCopy(i);
  return materials_;
}

Bounds Renderer::bounds() const {
  Matrix4x4 toWorld = transform()->localToWorldMatrix();
  Vector3 lo = localBounds_.min(), hi = localBounds_.max();
  // Starts as a zero-sized box on the first corner, so the world origin is not drawn into the
  // result.
  Bounds world(toWorld.MultiplyPoint3x4(lo), Vector3::zero);
  for (int corner = 1; corner < 8; ++corner) {
    // Each bit of the corner number picks high or low on one axis: 5 is binary 101 and gives hi.x,
    // lo.y, hi.z. All eight are needed because rotation can make any corner the outermost.
    Vector3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
    world.Encapsulate(toWorld.MultiplyPoint3x4(p));
  }
  return world;
}

}  // namespace Engine
