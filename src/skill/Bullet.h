#pragma once
// The flying projectile every moving kind is built on: an object spawned at the muzzle that
// flies to its target (or aim position) and, at the hit, shows the asset's hit effect with its
// sound and the effect that sticks to the target. It marks its target while it flies and,
// arriving without one, shows the empty-target effect at the aim position.
//
// Life: built (spawned at the muzzle; finished at once when nothing could be spawned) → Init
// → Update every frame until finished → Remove (the object goes back to its pool). A target
// taken off the field during the flight (its OnRemove) turns it into a shot at the target's
// last position. Main thread only.
#include <functional>
#include <memory>

#include "engine/audio/Studio.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "skill/IBullet.h"
#include "skill/ILockAble.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
class IRemove;

namespace Vorn::Skill {
class BulletAsset;
class IGun;
}  // namespace Vorn::Skill

namespace Vorn::Skill::Bullet {

class Bullet : public IBullet, public ILockAble {
 public:
  // `speed` in 1/10000 units per second. Throws "枪口不能为空" without a muzzle.
  Bullet(IGun* gun, Engine::Transform* muzzle, BulletAsset* asset, Engine::Transform* target,
         Engine::Vector3 TargetPos, float speed, Engine::Vector3 size);
  ~Bullet() override;

  // --- IBullet
  Engine::Transform* transform() const override { return transform_.get(); }
  void set_transform(Engine::Transform* value) override { transform_ = value; }
  Engine::Audio::EventReference eventName() const override { return eventName_; }
  void set_eventName(const Engine::Audio::EventReference& value) override { eventName_ = value; }
  void Init() override {}
  void Update(float dt) override { (void)dt; }
  // Gives the object back; the lock marker stays until the hit or the target leaves.
  void Remove() override;
  bool IsFinish() override { return isFinish; }

  // --- ILockAble
  void SetLock(Engine::Transform* target, Engine::GameObject* lockEffect) override;
  void SetEmptyEffect(Engine::GameObject* effect) override { _emptyEffect = effect; }

  // The target's position (or the aim position without one), lifted by half the target's height.
  virtual Engine::Vector3 TargetPosition() const;
  // The hit at `pos`: lock marker off, empty-target effect, hit effect with its sound, the
  // effect that sticks to the target. Returns the hit effect, or none. A second call shows no
  // hit effect.
  virtual Engine::GameObject* OnHit(Engine::Vector3 pos);

  Engine::Vector3 targetPos;
  bool isFinish = false;
  float speed = 0;
  Engine::Vector3 size;

 protected:
  // The target leaves the field: the lock marker goes, the aim stays at its last position and
  // the get-hit effect is let go of (detached only while it still hangs on this target).
  // `unit` is the target that subscribed this handler.
  void OnTargetRemove(Engine::Transform* unit);
  // True when the spawned object is still there.
  bool HasObject() const { return transform_.get() != nullptr; }
  Engine::Transform& Self() const { return *transform_.get(); }

  // One step of the flight that steers at TargetPosition (the move-to-target flight and the
  // steered mode of the curve kinds); true once it arrived or its time ran out.
  bool Steer(float dt, float& time, bool& locked, double arrival, float turnRate);
  // One step along the cubic curve from the current position through pos0 and pos1 to
  // TargetPosition; hits and finishes at the end.
  void CurveFlight(float dt, float time, float& cost, Engine::Vector3 pos0, Engine::Vector3 pos1);
  // The flight time: `time` when above 0, else the distance to the target over the speed,
  // else 0.
  float FlightTime(float time) const;

  Engine::Ref<Engine::GameObject> getHit;
  Engine::Ref<Engine::GameObject> hit;
  Engine::Ref<Engine::Transform> target;
  IGun* gun = nullptr;
  int hitLayer = 0;
  Engine::Ref<Engine::GameObject> _lock;
  BulletAsset* asset = nullptr;
  Engine::Audio::EventInstance eventInstance;
  Engine::Ref<Engine::GameObject> _emptyEffect;
  Engine::Ref<Engine::GameObject> _getHit;

 private:
  void RemoveLock();

  Engine::Ref<Engine::Transform> transform_;
  Engine::Audio::EventReference eventName_;
  // Keeps the target's removal handler from reaching a projectile that is gone.
  std::shared_ptr<const void> alive_ = std::make_shared<int>(0);
};

// Subscribes `handler` (given the unit) to the unit's OnRemove when it has one, under `key`; it
// does nothing once `alive` is gone.
void WatchRemoval(Engine::Transform* unit, const void* key, const std::shared_ptr<const void>& alive,
                  std::function<void(Engine::Transform*)> handler);

// Lets go of an effect attached to `owner`: detached only while it still hangs on it (a pooled
// effect may have gone back to its pool or on to another unit since).
void DetachFrom(Engine::Ref<Engine::GameObject>& effect, Engine::Transform* owner);

}  // namespace Vorn::Skill::Bullet
