#pragma once
// A projectile thrown in an arc: launched at the asset's angle (randomY, degrees) and pulled by
// a gravity worked out so that the arc ends at the aim point's height after the flight time.
// Without autoRemove it stays where it lands, laid on the ground ("Plane") and told to play
// its landing animation.
#include "skill/Bullet.h"

namespace Vorn::Skill::Bullet {

class MoveParabola : public Bullet {
 public:
  // `time` above 0 is the flight time; otherwise the speed gives it.
  MoveParabola(IGun* gun, Engine::Transform* muzzle, BulletAsset* asset, Engine::Transform* target,
               Engine::Vector3 TargetPos, float speed, Engine::Vector3 size, float time);

  void Init() override;
  void Update(float dt) override;
  void Remove() override;

  bool autoRemove = true;
  float HorizontalSpeed() const { return Vx; }
  float VerticalSpeed() const { return Vy; }
  float FlightGravity() const { return Gravity; }
  float Duration() const { return time; }

 private:
  float shootAngle = 0;
  float time = 0;
  float cost = 0;
  float Vy = 0;
  float Vx = 0;
  Engine::Vector3 Forward;
  float StartHeight = 0;
  Engine::Vector3 StartPositon;
  float Gravity = 10;
};

}  // namespace Vorn::Skill::Bullet
