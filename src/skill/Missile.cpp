/*
 * Drops a projectile vertically onto the aim point on a timer. The constructor settles start
 * height, duration and fall speed together, Init places the object above the aim point, and Update
 * lowers it until the time is used up. The hit goes to the stored aim point, not to wherever the
 * object has got to.
 */
#include "skill/Missile.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/BulletAsset.h"
#include "skill/BulletRegistration.h"
#include "skill/TransformUtility.h"

namespace Vorn::Skill::Bullet {

using Engine::Vector3;

Missile::Missile(IGun* gun, Engine::Transform* muzzle, BulletAsset* asset, Engine::Transform* target,
                 Vector3 TargetPos, float speed_, Vector3 size, float time_)
    : Bullet(gun, muzzle, asset, target, TargetPos, speed_, size) {
  if (!HasObject()) return;
  const Vector3 drop = target ? target->position() : targetPos;
  height = asset->randomX;
  Self().set_position({drop.x, height, drop.z});
  cost = 0;
  const float T = time_ > 0 ? std::max(time_, 0.2f) : FlightTime(0);
  time = T;
  // Height over time gives a constant fall: height 10 with a given time of 0.1 takes 0.2 s at 50
  // units a second.
  speed = height / T;
}

void Missile::Init() {
  if (!HasObject()) return;
  pos1 = {targetPos.x, height, targetPos.z};
  Self().set_position(pos1);
  TransformUtility::ResetTrail(Self().gameObject(), true);
  Self().LookAt(targetPos);
}

void Missile::Update(float dt) {
  if (isFinish || !HasObject()) return;
  if (cost >= time) {
    OnHit(targetPos);
    isFinish = true;
    return;
  }
  cost += dt;
  Self().set_position(Self().position() + Vector3::down * (speed * dt));
}

namespace {
const bool kRegistered = RegisterTimedKind<Missile>(BulletType::Missile);
}

}  // namespace Vorn::Skill::Bullet
