/*
 * Shows a cell's state through its material, its collider and pooled marker objects. set_State
 * drives the mark, the markers and the collider, while Update follows DragMgr::CurSelected for the
 * try-merge marker alone. Show and Clear are the two ends of a marker's life: one takes it from
 * the pool into a reference, the other returns it and empties the reference. isSelected is the
 * mark, and AppleColor carries it to the renderer.
 */
#include "battle/MapHexColorChang.h"

#include "assets/LoadMgr.h"
#include "battle/BattleHooks.h"
#include "battle/DragMgr.h"
#include "battle/TowerProxy.h"
#include "engine/render/MaterialDescription.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace {
const bool kRegistered = [] {
  using M = MapHexColorChang;
  auto material = [](const nlohmann::json& v) { return Engine::MaterialDescription::Read(v); };
  Engine::ComponentRegistry::Register<M>("MapHexColorChang")
      .Field("Index", &M::Index)
      .Field("srcMat", [material](M& c, const nlohmann::json& v) { c.srcMat = material(v); })
      .Field("selectMat", [material](M& c, const nlohmann::json& v) { c.selectMat = material(v); })
      .Field("disableSrc", &M::disableSrc)
      .Field("hexSelf", [](M& c, const nlohmann::json& v) { c.set_hexSelf(v.get<std::string>()); })
      .Field("hexMerge", [](M& c, const nlohmann::json& v) { c.set_hexMerge(v.get<std::string>()); })
      .Field("hexTryMerge", [](M& c, const nlohmann::json& v) { c.set_hexTryMerge(v.get<std::string>()); })
      .Field("TowerNode", [](M& c, const nlohmann::json& v) { c.towerNodePath = v.get<std::string>(); });
  return true;
}();
}  // namespace

// Markers, mark, state and hover are left out: two cells holding one marker would both give it
// back to the pool. The tower node still belongs to the original until RemapReferences runs.
MapHexColorChang::MapHexColorChang(const MapHexColorChang& other)
    : Cloneable(other),
      Index(other.Index),
      srcMat(other.srcMat),
      selectMat(other.selectMat),
      disableSrc(other.disableSrc),
      towerNodePath(other.towerNodePath),
      hexSelf_(other.hexSelf_),
      hexMerge_(other.hexMerge_),
      hexTryMerge_(other.hexTryMerge_),
      towerNode_(other.towerNode_) {}

void MapHexColorChang::RemapReferences(const Engine::ObjectRemap& remap) { towerNode_ = remap(towerNode_); }

// Set states after this has run: it clears the mark, and set_State cannot switch the collider
// before it is found here. A path, when given, replaces a tower node that was already set.
void MapHexColorChang::Awake() {
  if (!towerNodePath.empty()) towerNode_ = transform()->Find(towerNodePath);
  isSelected = false;
  AppleColor();
  meshCollider = GetComponent<Engine::Collider>();
}

void MapHexColorChang::Start() {
  // The flag sits on the material itself, so it holds for all cells that share it.
  if (srcMat) srcMat->set_enableInstancing(true);
  if (selectMat) selectMat->set_enableInstancing(true);
}

Engine::MeshRenderer* MapHexColorChang::Renderer() {
  if (!meshRenderer) meshRenderer = GetComponent<Engine::MeshRenderer>();
  return meshRenderer.get();
}

void MapHexColorChang::AppleColor() {
  auto* renderer = Renderer();
  if (!renderer) return;
  if (disableSrc) renderer->set_enabled(isSelected);
  renderer->set_sharedMaterial(isSelected ? selectMat : srcMat);
}

// Changes the mark alone; state, markers and collider stay. A later change to None, Disable,
// Select or Active sets the mark again.
void MapHexColorChang::set_Selected(bool value) {
  if (value == isSelected) return;
  isSelected = value;
  AppleColor();
}

void MapHexColorChang::SetMark(bool marked) {
  if (isSelected == marked) return;
  isSelected = marked;
  AppleColor();
}

void MapHexColorChang::Clear(Engine::Ref<Engine::GameObject>& marker) {
  LoadMgr::Ins().RemoveToPool(marker.get());
  // Show refuses a reference that is still set, so without this the marker could not be shown
  // again.
  marker = nullptr;
}

void MapHexColorChang::ClearAll() {
  Clear(self);
  Clear(merge);
  Clear(tryMerge);
}

void MapHexColorChang::Show(Engine::Ref<Engine::GameObject>& marker, const std::string& name) {
  // A marker already shown stays, even if the name has changed since; the new name counts after
  // the next Clear.
  if (marker || name.empty()) return;
  Engine::GameObject* go = LoadMgr::Ins().Get(name);
  marker = go;
  if (!go) return;
  Engine::Transform* t = go->transform();
  t->SetParent(towerNode_.get());
  // A pooled object may still carry the placement of its last use, so position, rotation and scale
  // are all set after the parent.
  t->set_localPosition(Engine::Vector3(0, 0.1f, 0));
  t->set_localEulerAngles(Engine::Vector3::zero);
  t->set_localScale(Engine::Vector3::one);
}

// Markers add up between Select and Active: going None, Select, Active leaves both the own and the
// merge marker, and only None or Disable removes them. Setting the current state again does
// nothing.
void MapHexColorChang::set_State(HexState value) {
  if (value == state) return;
  state = value;
  auto* collider = meshCollider.get();
  bool colliderOn = true;
  switch (value) {
    case HexState::None:
      SetMark(false);
      ClearAll();
      break;
    case HexState::Disable:
      SetMark(true);
      ClearAll();
      colliderOn = false;
      break;
    case HexState::Select:
      SetMark(false);
      Show(self, hexSelf_);
      break;
    case HexState::Active:
      SetMark(false);
      Show(merge, hexMerge_);
      break;
    default:
      // Other states switch the collider off but leave mark and markers as they were.
      colliderOn = false;
      break;
  }
  if (collider) collider->set_enabled(colliderOn);
}

void MapHexColorChang::Update() {
  auto* collider = meshCollider.get();
  // Without an enabled collider the hover step is skipped, so a Disable cell never starts to show
  // the try-merge marker.
  if (collider && collider->enabled()) UpdateSelected(DragMgr::CurSelected.get());
}

// Acts only on the change: isEnter remembers the last answer, so a drag resting on the cell
// fetches the marker and vibrates once. A null transform counts as leaving.
void MapHexColorChang::UpdateSelected(Engine::Transform* hovered) {
  if (!isEnter && hovered == transform()) {
    isEnter = true;
    if (!tryMerge && !hexTryMerge_.empty()) {
      Show(tryMerge, hexTryMerge_);
      BattleHooks::Vibrate(1);
    }
  } else if (isEnter && hovered != transform()) {
    isEnter = false;
    Clear(tryMerge);
  }
}
