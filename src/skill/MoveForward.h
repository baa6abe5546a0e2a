#pragma once
// A projectile that flies straight along its own facing for a fixed time and hits only when it
// ends within 0.5 units (on the ground plane) of its target or aim position.
#include "skill/Bullet.h"

namespace Vorn::Skill::Bullet {

class MoveForward : public Bullet {
 public:
  // `time` above 0 is the flight time; otherwise the distance to the target over the speed.
  MoveForward(IGun* gun, Engine::Transform* muzzle, BulletAsset* asset, Engine::Transform* target,
              Engine::Vector3 TargetPos, float speed, Engine::Vector3 size, Engine::Vector3 forward, float time);

  void Update(float dt) override;

  // Flight time left.
  float last = 0;

 private:
  Engine::Vector3 forward;
};

}  // namespace Vorn::Skill::Bullet
