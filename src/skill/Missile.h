#pragma once
// A projectile that drops straight down onto the aim point from the asset's height (randomX,
// an absolute height), taking at least 0.2 s when a flight time is given.
#include "skill/Bullet.h"

namespace Vorn::Skill::Bullet {

class Missile : public Bullet {
 public:
  Missile(IGun* gun, Engine::Transform* muzzle, BulletAsset* asset, Engine::Transform* target,
          Engine::Vector3 TargetPos, float speed, Engine::Vector3 size, float time);

  void Init() override;
  void Update(float dt) override;

  float Duration() const { return time; }

 private:
  float time = 0;
  float cost = 0;
  Engine::Vector3 pos1;
  float height = 0;
};

}  // namespace Vorn::Skill::Bullet
