#pragma once
// The looks of one renderer object of a tower: a darker shade ("_DarkColor") while the tower
// is selected, and the born and upgrade effect, either as a half-second flash ("_AddAlpha"
// rising to 0.4 and falling, "_BaseColor" easing to the tower's colour, the normal material
// back at the end) or as a born material laid over the renderer until it is taken off. The
// tower adds one to every renderer whose material has "_DarkColor" and drives it through
// Selected and SetBorn. Every tween of the flash is targeted at this object's transform.
// Main thread.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class TowerColorChange : public Engine::Cloneable<TowerColorChange, Engine::Behaviour> {
 public:
  using MaterialPtr = std::shared_ptr<Engine::Material>;

  TowerColorChange() = default;
  TowerColorChange(const TowerColorChange& other);

  bool Selected() const { return isSelected; }
  // Writes the shade only while the normal material is shown; otherwise the state is kept.
  void set_Selected(bool value);
  Engine::MaterialPropertyBlock& Block() { return block; }

  // The mesh renderer's, else the skinned renderer's, first shared material / material list.
  MaterialPtr sharedMaterial() const;
  void set_sharedMaterial(MaterialPtr material);
  std::vector<MaterialPtr> materials() const;
  void set_materials(std::vector<MaterialPtr> list);

  // "_DarkColor" into the block, not applied.
  void SetColor(Engine::Color color);
  // The block to the mesh renderer and to the skinned renderer (each present one).
  void Apply();
  // With ret and withAni the flash; otherwise the born material laid over (ret) or taken off.
  void SetBorn(MaterialPtr bornMat, Engine::Vector4 color, bool ret, bool withAni = false);
  void PlayBorn(MaterialPtr bornMat, Engine::Color color);
  // Stops a running flash (the list as the flash would have left it: the normal material
  // alone), then lays bornMat over (ret) or takes it off; taking it off keeps the normal one.
  void Add(MaterialPtr bornMat, bool ret);

  const MaterialPtr& SourceMaterial() const { return srcMat; }
  Engine::Renderer* MeshRenderer() const { return meshRenderer.get(); }
  Engine::Renderer* SkinnedMeshRenderer() const { return skinnedMeshRenderer.get(); }

 protected:
  void Awake() override;

 private:
  Engine::Renderer* Shown() const;

  Engine::Color srcColor{1, 1, 1, 1};
  Engine::Color targetColor{205 / 255.0f, 205 / 255.0f, 205 / 255.0f, 150 / 255.0f};
  bool isSelected = false;
  Engine::Ref<Engine::MeshRenderer> meshRenderer;
  Engine::Ref<Engine::SkinnedMeshRenderer> skinnedMeshRenderer;
  Engine::MaterialPropertyBlock block;
  MaterialPtr srcMat;
};
