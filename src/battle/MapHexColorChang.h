#pragma once
// One cell of the hexagonal battle map. It shows its state (HexState) by material and by
// marker objects from the object pools on its tower node: the own marker in Select, the merge
// marker in Active, and the try-merge marker while a dragged tower hovers over it
// (DragMgr::CurSelected). A Disable cell is marked and has its collider off, so it is neither
// hit nor hovered. The scripts set the states; the cell only shows them. Main thread.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "skill/BattleEnums.h"

class MapHexColorChang : public Engine::Cloneable<MapHexColorChang, Engine::Behaviour> {
 public:
  using MaterialPtr = std::shared_ptr<Engine::Material>;

  MapHexColorChang() = default;
  MapHexColorChang(const MapHexColorChang& other);

  int Index = 0;
  // From the template: the normal and the marked material, and whether the renderer shows
  // only while the cell is marked.
  MaterialPtr srcMat;
  MaterialPtr selectMat;
  bool disableSrc = false;
  // A path below the cell for TowerNode in descriptions.
  std::string towerNodePath;

  // Does nothing.
  void TweenColor(Engine::Color, float) {}

  const std::string& hexSelf() const { return hexSelf_; }
  void set_hexSelf(std::string value) { hexSelf_ = std::move(value); }
  const std::string& hexMerge() const { return hexMerge_; }
  void set_hexMerge(std::string value) { hexMerge_ = std::move(value); }
  const std::string& hexTryMerge() const { return hexTryMerge_; }
  void set_hexTryMerge(std::string value) { hexTryMerge_ = std::move(value); }
  Engine::Transform* TowerNode() const { return towerNode_.get(); }
  void set_TowerNode(Engine::Transform* value) { towerNode_ = value; }
  bool Selected() const { return isSelected; }
  void set_Selected(bool value);
  HexState State() const { return state; }
  void set_State(HexState value);
  Engine::MeshRenderer* Renderer();

  // The markers shown now, or none.
  Engine::GameObject* SelfMarker() const { return self.get(); }
  Engine::GameObject* MergeMarker() const { return merge.get(); }
  Engine::GameObject* TryMergeMarker() const { return tryMerge.get(); }

  // Shows the material for the mark.
  void AppleColor();
  // Gives a marker back to its pool and forgets it.
  void Clear(Engine::Ref<Engine::GameObject>& marker);
  // The hover step with the transform under a dragged tower.
  void UpdateSelected(Engine::Transform* hovered);

  void RemapReferences(const Engine::ObjectRemap& remap) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void SetMark(bool marked);
  // Takes the marker named `name` from the pool onto the tower node, lifted a little.
  void Show(Engine::Ref<Engine::GameObject>& marker, const std::string& name);
  void ClearAll();

  bool isSelected = false;
  Engine::Ref<Engine::MeshRenderer> meshRenderer;
  Engine::Ref<Engine::Collider> meshCollider;
  std::string hexSelf_, hexMerge_, hexTryMerge_;
  Engine::Ref<Engine::GameObject> self, merge, tryMerge;
  Engine::Ref<Engine::Transform> towerNode_;
  bool isEnter = false;
  HexState state = HexState::None;
};
