/*
 * Moves a projectile each frame either along the curve or by steering, depending on the
 * isMoveToTarget flag that a derived Init sets before the first Update.
 */
#include "skill/CurveBullet.h"

#include "engine/scene/Transform.h"

namespace Vorn::Skill::Bullet {

CurveBullet::CurveBullet(IGun* gun, Engine::Transform* muzzle, BulletAsset* asset, Engine::Transform* target,
                         Engine::Vector3 TargetPos, float speed, Engine::Vector3 size, float time_)
    : Bullet(gun, muzzle, asset, target, TargetPos, speed, size) {
  if (HasObject()) time = FlightTime(time_);
}

void CurveBullet::Update(float dt) {
  if (isFinish || !HasObject()) return;
  if (!isMoveToTarget) {
    CurveFlight(dt, time, cost, pos0, pos1);
    return;
  }
  // Steer gives true on arrival; the hit is then reported once, because isFinish stops later
  // updates.
  if (!Steer(dt, time, forward, 0.1, 15)) return;
  OnHit(Self().position());
  isFinish = true;
}

}  // namespace Vorn::Skill::Bullet
