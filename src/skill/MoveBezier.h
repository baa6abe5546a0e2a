#pragma once
// A projectile that flies a cubic curve to its target: one unit ahead of the muzzle, then
// through a middle point spread at random by the asset's randomX, randomY and randomZ. The
// curve is bent again from the current position on every step, so it follows a moving target.
// A target within 2 units (on the ground plane) is steered at directly instead.
#include "skill/CurveBullet.h"

namespace Vorn::Skill::Bullet {

class MoveBezier : public CurveBullet {
 public:
  MoveBezier(IGun* gun, Engine::Transform* muzzle, BulletAsset* asset, Engine::Transform* target,
             Engine::Vector3 TargetPos, float speed, Engine::Vector3 size, float time);

  void Init() override;

 private:
  float randomX = 0, randomY = 0, randomZ = 0;
};

}  // namespace Vorn::Skill::Bullet
