#pragma once
// What the three line kinds (Beam, Lightning, RayLight) share: they draw a line from the
// firing unit's target-list entry 0 (the source) to entry 1 (the target) instead of flying an
// object, keep the hit sound they are given without playing it, and have nothing to do at Init.
#include <memory>

#include "engine/audio/Studio.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "skill/IBullet.h"
#include "skill/TargetWithID.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
class FxBeam;

namespace Vorn::Skill {
class BulletAsset;
class IGun;
}  // namespace Vorn::Skill

namespace Vorn::Skill::Bullet {

class LineBullet : public IBullet {
 public:
  Engine::Transform* transform() const override { return transform_.get(); }
  void set_transform(Engine::Transform* value) override { transform_ = value; }
  Engine::Audio::EventReference eventName() const override { return eventName_; }
  void set_eventName(const Engine::Audio::EventReference& value) override { eventName_ = value; }
  void Init() override {}
  bool IsFinish() override { return isFinish; }

  bool isFinish = false;

 protected:
  // The source and target entries, when the unit's list holds both with their transforms.
  static bool Ends(IGun* gun, std::shared_ptr<TargetWithID>& src, std::shared_ptr<TargetWithID>& to);
  // True when `t` is one of the unit's muzzles.
  static bool IsMuzzle(IGun* gun, const Engine::Transform* t);
  // The given time when above 0, else the distance between the two entries over the speed.
  static float TravelTime(float time, const TargetWithID& src, const TargetWithID& to, float speed);
  // Spawns the hit at `at` (through the duplicate filter) following `t` at half the height.
  static Engine::GameObject* HitFollowing(Engine::GameObject* hit, Engine::Vector3 at, Engine::Transform* t,
                                          float height, int hitLayer);

  Engine::Ref<Engine::Transform> transform_;
  Engine::Audio::EventReference eventName_;
  Engine::Audio::EventInstance eventInstance;
};

}  // namespace Vorn::Skill::Bullet
