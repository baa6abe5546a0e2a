#pragma once
// The tower on the hexagonal map: a firing unit (Attachable) with a head that turns toward
// its target and a gun that pitches, a follow element (the tower's badge) kept next to it on
// screen, selection and born colours through its colour changers, a blob shadow on low-tier
// devices, skill-timeline events handed to scripts (ScriptEvent) and to its group
// (TowerSyncAngle), a clone for the drag ghost and the reset for its pool.
//
// Steps: the first frame records the child transforms and builds the colour changers; every
// frame places the follow element, keeps the target and turns the head; disabling (also when
// the pool takes it back) stops its sounds, rests the head, drops the target and hides the
// follow element. A target that carries IRemove is watched: when it leaves the field the tower
// drops it. Only the current target is watched. Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/DefaultTransform.h"
#include "battle/TowerColorChange.h"
#include "engine/catalog/AsyncOperationHandle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIComponent.h"
#include "skill/Attachable.h"
#include "battle/KeyedEvent.h"
#include "skill/IRemove.h"
#include "skill/WeightIK.h"

class TowerProxy : public Engine::Cloneable<TowerProxy, Attachable>, public IRemove {
 public:
  using ScriptEventHandler = std::function<void(const std::string&, float)>;
  using MaterialPtr = std::shared_ptr<Engine::Material>;
  using FollowElement = std::shared_ptr<Engine::UI::UIComponent>;

  TowerProxy() = default;
  TowerProxy(const TowerProxy& other);
  ~TowerProxy() override;

  Engine::Ref<Engine::Transform> Head;
  Engine::Ref<Engine::Transform> Gun;
  MaterialPtr bornMat;
  Engine::Vector4 color{0, 1.5f, 1.72f, 0.815f};
  float rotSpeed = 3;
  Engine::Ref<Engine::Transform> Anchor;
  Engine::Ref<Engine::Camera> mCamera;
  FollowElement followUI;
  Engine::Quaternion oldHeadRot = Engine::Quaternion::identity;
  // Paths below the tower for Head and Gun in descriptions.
  std::string headPath, gunPath;

  bool syncTowerAngle() const { return syncTowerAngle_; }
  void set_syncTowerAngle(bool value) { syncTowerAngle_ = value; }
  bool autoRotate() const { return autoRotate_; }
  void set_autoRotate(bool value) { autoRotate_ = value; }
  int fixStarOffset() const { return fixStarOffset_; }
  void set_fixStarOffset(int value) { fixStarOffset_ = value; }
  int Star() const { return star_; }
  void set_Star(int value) { star_ = value; }
  bool Selected() const { return isSelect; }
  void set_Selected(bool value);

  // --- over the firing unit
  bool canRotate() const override { return Head.get() != nullptr; }
  Engine::Transform* Target() const override { return target.get(); }
  // Watches the new target's OnRemove (once) and stops watching the earlier one.
  void set_Target(Engine::Transform* value) override;
  void SetSkillAction(Vorn::Skill::SkillAction skillAction, const std::string& data, float value) override;
  void OnHit(Engine::GameObject* go) override;
  float DoAttack(const std::optional<std::string>& tl, float pass, float last, Engine::Transform* tran,
                 const std::optional<std::string>& eventName = std::nullopt, float id = 0,
                 bool targetHasShield = false) override;

  // --- IRemove
  void add_OnRemove(Handler handler, const void* key) override;
  void remove_OnRemove(const void* key) override;
  std::size_t OnRemoveCount() const { return onRemove_.size(); }
  // ScriptEvent: (event name, attack id), keyed like OnRemove.
  void add_ScriptEvent(ScriptEventHandler handler, const void* key);
  void remove_ScriptEvent(const void* key);

  void TurnTo(float angle);
  void TiggerBorn(bool ret, bool withAni = true);
  void PlayTimeLine(const std::string& tl);
  void StopTimeLine();
  // The drag ghost: a pooled copy at this tower's place, with an own follow element and, one
  // frame later, this tower's animator values.
  TowerProxy* Clone();
  // Raises OnRemove, empties the target list, leaves the group, restores the recorded child
  // transforms and the animator parameters: the tower is ready for its pool.
  void Remove();
  void CallOnRemove();
  void RemoveTarget();
  void ClearChildren(const Muzzles& bullets);
  float GetOffsetX(float width, Engine::Vector2 barPos) const;

  const std::optional<std::vector<Engine::Ref<TowerColorChange>>>& ColorChanges() const { return towerColorChanges; }
  const Engine::AsyncOperationHandle<Engine::GameObject*>& Shadow() const { return shadow; }
  Vorn::Skill::WeightIK* IK() const { return iK.get(); }

  void RemapReferences(const Engine::ObjectRemap& remap) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RaiseOnRemove();
  void Watch(Engine::Transform* value);
  void Unwatch(Engine::Transform* value);
  void BuildColorChanges();
  void PlaceFollowElement();

  Engine::Vector3 worldPos;
  Engine::Vector3 oldGunRot;
  bool syncTowerAngle_ = false;
  // Every child transform's state at the first frame, in hierarchy order.
  std::vector<std::pair<Engine::Ref<Engine::Transform>, DefaultTransform>> defaultObjects;
  KeyedEvent<> onRemove_;
  KeyedEvent<const std::string&, float> scriptEvent_;
  int fixStarOffset_ = 25;
  std::optional<std::vector<Engine::Ref<TowerColorChange>>> towerColorChanges;
  bool isSelect = false;
  bool autoRotate_ = false;
  Engine::Ref<Vorn::Skill::WeightIK> iK;
  Engine::AsyncOperationHandle<Engine::GameObject*> shadow;
  int star_ = 0;
  // The target whose OnRemove this tower is subscribed to.
  Engine::Ref<Engine::Transform> watched_;
};
