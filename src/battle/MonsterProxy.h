#pragma once
// The monster: a firing unit (Attachable) that is also a target. It reports its size to what
// aims at it (ISize), tells whoever targets it when it leaves the field (IRemove), answers ray
// hits on its box, and shows its animations, tint, rim light and ground-plane shadow. A
// template takes one of two roads for its looks, fixed at creation:
// - vertex animation, when the object carries a MaterialPropertyBlockController: animations,
//   colours and shader values go through it;
// - the animator otherwise: animations through the integer parameter "State", colours and
//   shader values through the monster's own property block handed to all its renderers.
// Main thread.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "battle/MaterialPropertyBlockController.h"
#include "engine/js/Callback.h"
#include "engine/math/Color32.h"
#include "engine/math/Ray.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "skill/Attachable.h"
#include "skill/BattleEnums.h"
#include "battle/KeyedEvent.h"
#include "skill/IRemove.h"
#include "skill/ISize.h"

class MonsterProxy : public Engine::Cloneable<MonsterProxy, Attachable>, public IRemove, public Vorn::Skill::ISize {
 public:
  using MaterialPtr = std::shared_ptr<Engine::Material>;

  MonsterProxy() = default;
  MonsterProxy(const MonsterProxy& other);

  // Handed to every Play as its finish callback.
  JS::Action onFinish;
  Engine::Ref<Engine::BoxCollider> boxCollider;
  MaterialPtr srcMat;
  MaterialPtr flashMat;

  // The box collider's own size (looked up on the object first when unset).
  Engine::Vector3 Size() override;
  // Whether the ray meets the box within 100 units.
  bool CheckHit(const Engine::Ray& ray);
  void SyncPlane(Engine::Vector3 normal);
  void Play(MonsterAni type, bool loop = false, Engine::Vector3 point = Engine::Vector3::zero, float r = 1.0f);
  // The animator road of Play: "State" = type, one frame, the state's length, then onFinish.
  Engine::Routine PlayWithAnimator(MonsterAni type);
  void ChangeColor(Engine::Color32 color);
  void Virtualization(float enable);
  void Stop();
  void set_Pause(bool value);
  // Detaches children added since creation, raises OnRemove, empties the target list and
  // restores the animator parameters: the monster is ready for its pool.
  void Remove();

  void add_OnRemove(Handler handler, const void* key) override;
  void remove_OnRemove(const void* key) override;
  std::size_t OnRemoveCount() const { return onRemove_.size(); }

  MaterialPropertyBlockController* Controller() const { return controller.get(); }
  const std::optional<Engine::MaterialPropertyBlock>& OwnBlock() const { return _materialPropertyBlock; }

  void RemapReferences(const Engine::ObjectRemap& remap) override;

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void HandOwnBlock();

  Engine::Ref<MaterialPropertyBlockController> controller;
  KeyedEvent<> onRemove_;
  // The direct children the monster had at creation.
  std::vector<Engine::Ref<Engine::Transform>> recordedChildren_;
  std::optional<Engine::MaterialPropertyBlock> _materialPropertyBlock;
  std::vector<Engine::Ref<Engine::Renderer>> renderers;
  // The animator road's running Play: a new Play stops it, so only the latest reports.
  Engine::RoutineHandle playing_;
};
