/*
 * Steers a projectile at its target until Steer reports arrival, then hits once. Init splits the
 * flight goal from the hit point when the asset has an offset; without one the bullet hits where
 * it is on arrival.
 */
#include "skill/MoveToTarget.h"

#include "engine/scene/Transform.h"
#include "skill/BulletAsset.h"
#include "skill/BulletRegistration.h"

namespace Vorn::Skill::Bullet {

MoveToTarget::MoveToTarget(IGun* gun, Engine::Transform* muzzle, BulletAsset* asset, Engine::Transform* target,
                           Engine::Vector3 TargetPos, float speed, Engine::Vector3 size, float time_)
    : Bullet(gun, muzzle, asset, target, TargetPos, speed, size) {
  if (!HasObject()) return;
  offset = asset->offset;
  time = FlightTime(time_);
  // A randomX of 0 means not set and gives 15.
  followSpeed = asset->randomX != 0 ? asset->randomX : 15;
}

void MoveToTarget::Init() {
  if (!HasObject() || offset == Engine::Vector3::zero) return;
  // Saved before the offset is added: an aim point at height 0 with an offset of 3 upwards is
  // flown to at 3 but hit at 0.
  hitPos = targetPos;
  target = nullptr;
  size.x = size.y = 0;
  Near = 0.05;
  targetPos += offset;
}

void MoveToTarget::Update(float dt) {
  if (isFinish || !HasObject()) return;
  if (!Steer(dt, time, forward, Near, followSpeed)) return;
  OnHit(offset != Engine::Vector3::zero ? hitPos : Self().position());
  isFinish = true;
}

namespace {
const bool kRegistered = RegisterTimedKind<MoveToTarget>(BulletType::MoveToTarget);
}

}  // namespace Vorn::Skill::Bullet
