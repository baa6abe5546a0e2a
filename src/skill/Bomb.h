#pragma once
// A delayed explosion at the target: nothing flies. The bomb's object waits hidden at the aim
// point, which follows the target while it is there; once the delay is over the registry
// removes the bomb and that removal is the explosion: the hit effect (through the duplicate
// filter), its sound, and the effect that sticks to the target. Main thread only.
#include <memory>

#include "engine/audio/Studio.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "skill/IBullet.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Vorn::Skill {
class BulletAsset;
class IGun;
}  // namespace Vorn::Skill

namespace Vorn::Skill::Bullet {

class Bomb : public IBullet {
 public:
  // `time`: the delay in seconds; `forward`: the direction from the muzzle to the aim point.
  Bomb(IGun* gun, BulletAsset* asset, Engine::Transform* target, Engine::Vector3 targetPos, Engine::Vector3 size,
       float time, Engine::Vector3 forward);

  Engine::Transform* transform() const override { return transform_.get(); }
  void set_transform(Engine::Transform* value) override { transform_ = value; }
  Engine::Audio::EventReference eventName() const override { return eventName_; }
  void set_eventName(const Engine::Audio::EventReference& value) override { eventName_ = value; }
  void Init() override {}
  void Update(float dt) override;
  bool IsFinish() override { return isFinish; }
  // The explosion.
  void Remove() override;

  Engine::Vector3 targetPos;
  bool autoRemove = true;
  bool isFinish = false;

 private:
  void AddHit(Engine::Vector3 p);
  // The target leaves: the bomb explodes at the last position it copied, and the get-hit
  // effect is let go of (detached only while it still hangs on that unit).
  void OnTargetRemove(Engine::Transform* unit);

  Engine::Ref<Engine::Transform> transform_;
  Engine::Vector3 forward;
  Engine::Ref<Engine::GameObject> hit;
  int layer = 0;
  float time = 0;
  int hitLayer = 0;
  Engine::Vector3 size;
  Engine::Ref<Engine::Transform> target;
  Engine::Audio::EventReference eventName_;
  Engine::Audio::EventInstance eventInstance;
  Engine::Ref<Engine::GameObject> getHit;
  Engine::Ref<Engine::GameObject> _getHit;
  std::shared_ptr<const void> alive_ = std::make_shared<int>(0);
};

}  // namespace Vorn::Skill::Bullet
