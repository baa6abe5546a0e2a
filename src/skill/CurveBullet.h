#pragma once
// What the two curve kinds (MoveBezier, Circle) share: a flight along a cubic curve through two
// control points that their Init sets, or, in steered mode, the flight that steers at the
// target (arrival within 0.1, turn rate 15).
#include "skill/Bullet.h"

namespace Vorn::Skill::Bullet {

class CurveBullet : public Bullet {
 public:
  // `time` above 0 is the flight time; otherwise the distance to the target over the speed.
  CurveBullet(IGun* gun, Engine::Transform* muzzle, BulletAsset* asset, Engine::Transform* target,
              Engine::Vector3 TargetPos, float speed, Engine::Vector3 size, float time);

  void Update(float dt) override;

  bool SteeredMode() const { return isMoveToTarget; }
  Engine::Vector3 ControlPoint0() const { return pos0; }
  Engine::Vector3 ControlPoint1() const { return pos1; }

 protected:
  float time = 0;
  float cost = 0;
  Engine::Vector3 pos0, pos1;
  bool isMoveToTarget = false;
  bool forward = false;
};

}  // namespace Vorn::Skill::Bullet
