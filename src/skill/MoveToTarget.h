#pragma once
// A projectile that steers at its target: it turns towards it and, once it faces it within 5
// degrees, locks on and flies the rest of the way in exactly the time left. With an offset in
// its asset it no longer follows the target: it flies to the target's firing position plus the
// offset and hits at that firing position.
#include "skill/Bullet.h"

namespace Vorn::Skill::Bullet {

class MoveToTarget : public Bullet {
 public:
  // `time` above 0 is the flight time; otherwise the distance to the target over the speed.
  MoveToTarget(IGun* gun, Engine::Transform* muzzle, BulletAsset* asset, Engine::Transform* target,
               Engine::Vector3 TargetPos, float speed, Engine::Vector3 size, float time);

  void Init() override;
  void Update(float dt) override;

  Engine::Vector3 offset;

 private:
  // Squared distance that counts as arrived.
  double Near = 0.1;
  float time = 0;
  bool forward = false;
  float followSpeed = 15;
  Engine::Vector3 hitPos;
};

}  // namespace Vorn::Skill::Bullet
