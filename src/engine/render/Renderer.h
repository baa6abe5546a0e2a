#pragma once
// What makes an object visible: its materials, the values it draws them with, its bounds and
// its shadow switches. Headless nothing is drawn; the renderer keeps what was set on it.
//
// Materials: `sharedMaterial(s)` are the assets as assigned, shared with every other renderer
// that shows them. `material()` / `materials()` give this renderer its own copies the first
// time they are taken (a copy replaces the shared entry and is named "<name> (Instance)");
// later calls give the same copies.
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class ShadowCastingMode : int { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

class Renderer : public Component {
 public:
  // Does not run OnEnable/OnDisable: a renderer's switch only decides whether it draws.
  bool enabled() const { return enabledSelf(); }
  void set_enabled(bool value) { SetEnabledSelf(value); }

  ShadowCastingMode shadowCastingMode() const { return shadowCastingMode_; }
  void set_shadowCastingMode(ShadowCastingMode mode) { shadowCastingMode_ = mode; }
  bool receiveShadows() const { return receiveShadows_; }
  void set_receiveShadows(bool value) { receiveShadows_ = value; }

  // The first material, nullptr when there is none.
  std::shared_ptr<Material> sharedMaterial() const;
  // Replaces the first entry (adds one to an empty list).
  void set_sharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void set_sharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  std::shared_ptr<Material> material();
  void set_material(std::shared_ptr<Material> material) { set_sharedMaterial(std::move(material)); }
  std::vector<std::shared_ptr<Material>> materials();
  void set_materials(std::vector<std::shared_ptr<Material>> materials) { set_sharedMaterials(std::move(materials)); }

  // The block's values are copied in and kept until the next call.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  bool HasPropertyBlock() const { return !block_.isEmpty(); }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }

  // The box the renderer covers in its object's space, and the world box around it.
  const Bounds& localBounds() const { return localBounds_; }
  void set_localBounds(const Bounds& bounds) { localBounds_ = bounds; }
  Bounds bounds() const;

  int sortingOrder() const { return sortingOrder_; }
  void set_sortingOrder(int order) { sortingOrder_ = order; }

  // The renderers on objects active in the loaded scenes, in the order Object::FindObjectsOfType
  // visits them (what the render pipeline draws from), found without walking the scenes.
  static std::vector<Renderer*> inScenes();

  ~Renderer() override;

 protected:
  Renderer();
  Renderer(const Renderer& other);
  bool takesPartInFrames() const override { return false; }

 private:
  std::shared_ptr<Material>& OwnCopy(std::size_t index);
  // Every renderer made and not yet freed, each knowing its place in that list.
  void Enter();
  std::size_t livePlace_ = 0;

  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> ownCopies_;  // per entry: the renderer's own copy, made by material(s)()
  MaterialPropertyBlock block_;
  Bounds localBounds_{Vector3::zero, Vector3::one};
  ShadowCastingMode shadowCastingMode_ = ShadowCastingMode::On;
  bool receiveShadows_ = true;
  int sortingOrder_ = 0;
};

// Renderers of plain meshes and of skinned meshes.
class MeshRenderer final : public Cloneable<MeshRenderer, Renderer> {};
class SkinnedMeshRenderer final : public Cloneable<SkinnedMeshRenderer, Renderer> {};

// How a sprite or particle renderer meets sprite masks.
enum class SpriteMaskInteraction : int { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

class SpriteRenderer final : public Cloneable<SpriteRenderer, Renderer> {
 public:
  SpriteMaskInteraction maskInteraction() const { return maskInteraction_; }
  void set_maskInteraction(SpriteMaskInteraction value) { maskInteraction_ = value; }

 private:
  SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
};

class ParticleSystemRenderer final : public Cloneable<ParticleSystemRenderer, Renderer> {
 public:
  SpriteMaskInteraction maskInteraction() const { return maskInteraction_; }
  void set_maskInteraction(SpriteMaskInteraction value) { maskInteraction_ = value; }

 private:
  SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
};

}  // namespace Engine
