/*
 * Changes one renderer's look through a property block, which setters fill and Apply hands over,
 * and through its shared material list. Awake keeps the material it finds as srcMat; selection
 * compares against it, and the flash and Add put it back. The flash runs as tweens on this
 * transform, so Add can stop them by that target before it edits the list.
 */
#include "battle/TowerColorChange.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr const char* kDarkColor = "_DarkColor";
constexpr const char* kAddAlpha = "_AddAlpha";
constexpr const char* kBaseColor = "_BaseColor";

const bool kRegistered = [] {
  Engine::ComponentRegistry::Register<TowerColorChange>("TowerColorChange");
  return true;
}();
}  // namespace

// Only the two colours are carried over. The renderers and srcMat are looked up by the copy's own
// Awake, and the copy starts unselected with its own block.
TowerColorChange::TowerColorChange(const TowerColorChange& other)
    : Cloneable(other), srcColor(other.srcColor), targetColor(other.targetColor) {}

void TowerColorChange::Awake() {
  meshRenderer = GetComponent<Engine::MeshRenderer>();
  skinnedMeshRenderer = GetComponent<Engine::SkinnedMeshRenderer>();
  srcMat = sharedMaterial();
}

// The mesh renderer wins when both are present. Material reads and writes go to this one alone,
// while Apply serves both.
Engine::Renderer* TowerColorChange::Shown() const {
  if (auto* mesh = meshRenderer.get()) return mesh;
  return skinnedMeshRenderer.get();
}

TowerColorChange::MaterialPtr TowerColorChange::sharedMaterial() const {
  auto* renderer = Shown();
  return renderer ? renderer->sharedMaterial() : nullptr;
}

void TowerColorChange::set_sharedMaterial(MaterialPtr material) {
  if (auto* renderer = Shown()) renderer->set_sharedMaterial(std::move(material));
}

std::vector<TowerColorChange::MaterialPtr> TowerColorChange::materials() const {
  auto* renderer = Shown();
  return renderer ? renderer->sharedMaterials() : std::vector<MaterialPtr>{};
}

void TowerColorChange::set_materials(std::vector<MaterialPtr> list) {
  if (auto* renderer = Shown()) renderer->set_sharedMaterials(std::move(list));
}

void TowerColorChange::set_Selected(bool value) {
  isSelected = value;
  // A born material laid over stands first in the list, so this comparison fails and the shade is
  // left alone.
  if (sharedMaterial() != srcMat) return;
  SetColor(isSelected ? targetColor : srcColor);
  Apply();
}

void TowerColorChange::SetColor(Engine::Color color) { block.SetColor(kDarkColor, color); }

void TowerColorChange::Apply() {
  if (auto* mesh = meshRenderer.get()) mesh->SetPropertyBlock(block);
  if (auto* skinned = skinnedMeshRenderer.get()) skinned->SetPropertyBlock(block);
}

void TowerColorChange::SetBorn(MaterialPtr bornMat, Engine::Vector4 color, bool ret, bool withAni) {
  // Taking off never animates: with ret false, withAni has no effect and the call ends in Add.
  if (ret && withAni)
    PlayBorn(std::move(bornMat), Engine::Color(color.x, color.y, color.z, color.w));
  else
    Add(std::move(bornMat), ret);
}

void TowerColorChange::PlayBorn(MaterialPtr bornMat, Engine::Color color) {
  if (!bornMat) return;
  set_sharedMaterial(bornMat);
  block.SetFloat(kAddAlpha, 0);
  Apply();

  const Engine::Ref<TowerColorChange> self(this);
  auto alive = [self] { return self.alive(); };
  auto* owner = transform();
  // Shared by the getter and setter of both alpha tweens, so the fall starts from the value the
  // rise reached and the number outlives this call.
  auto alpha = std::make_shared<float>(0.0f);
  auto writeAlpha = [this, alpha](float v) {
    *alpha = v;
    block.SetFloat(kAddAlpha, v);
    Apply();
  };
  auto rise = Engine::Tweens::To([alpha] { return *alpha; }, writeAlpha, 0.4f, 0.15f);
  rise->SetTarget(owner, alive);
  // The fall is created only once the rise is done: 0.15 s up, 0.2 s wait, 0.15 s down, 0.5 s in
  // all.
  rise->OnComplete([this, owner, alive, alpha, writeAlpha] {
    auto fall = Engine::Tweens::To([alpha] { return *alpha; }, writeAlpha, 0.0f, 0.15f);
    fall->SetDelay(0.2f).SetTarget(owner, alive);
    // As the fall begins the list becomes born, normal, so the normal material is already there
    // while the added alpha fades; the end leaves it alone.
    fall->OnStart([this] {
      auto list = materials();
      list.push_back(srcMat);
      set_materials(std::move(list));
    });
    fall->OnComplete([this] { set_materials({srcMat}); });
  });

  auto shade = std::make_shared<Engine::Color>(bornMat->GetColor(kBaseColor));
  auto change = Engine::Tweens::To([shade] { return *shade; },
                                   [this, shade](Engine::Color c) {
                                     *shade = c;
                                     block.SetColor(kBaseColor, c);
                                     Apply();
                                   },
                                   color, 0.2f);
  change->SetTarget(owner, alive);
}

void TowerColorChange::Add(MaterialPtr bornMat, bool ret) {
  // A flash stopped half-way would leave the born material in front, or both side by side:
  // put back what the flash ends with before laying over or taking off.
  if (Engine::Tweens::KillTarget(transform(), false) > 0 && srcMat) set_materials({srcMat});
  auto list = materials();
  const auto at = std::find(list.begin(), list.end(), bornMat);
  if (ret) {
    if (at != list.end()) return;
    // The front place makes it the first shared material, which is what set_Selected looks at.
    list.insert(list.begin(), bornMat);
  } else {
    if (at == list.end()) return;
    list.erase(at);
    // If the born material had replaced the normal one, erasing it would leave the list without
    // srcMat.
    if (srcMat && std::find(list.begin(), list.end(), srcMat) == list.end()) list.push_back(srcMat);
  }
  set_materials(std::move(list));
}
