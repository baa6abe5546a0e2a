/*
 * Chooses the leading points of a curved flight and leaves the flying to CurveBullet. The
 * constructor copies the asset's spreads, and Init uses them once, from the muzzle position,
 * unless the target is near enough for direct steering.
 */
#include "skill/MoveBezier.h"

#include <cmath>

#include "engine/random/Random.h"
#include "engine/scene/Transform.h"
#include "skill/BulletAsset.h"
#include "skill/BulletRegistration.h"

namespace Vorn::Skill::Bullet {

using Engine::Random;
using Engine::Vector3;

MoveBezier::MoveBezier(IGun* gun, Engine::Transform* muzzle, BulletAsset* asset, Engine::Transform* target,
                       Vector3 TargetPos, float speed, Vector3 size, float time)
    : CurveBullet(gun, muzzle, asset, target, TargetPos, speed, size, time) {
  if (!HasObject()) return;
  randomX = asset->randomX;
  randomY = asset->randomY;
  randomZ = asset->randomZ;
}

void MoveBezier::Init() {
  if (!HasObject()) return;
  const Vector3 position = Self().position();
  if (std::hypot(position.x - targetPos.x, position.z - targetPos.z) <= 2) {
    isMoveToTarget = true;
    return;
  }
  const Vector3 facing = Self().forward().normalized();
  pos0 = position + facing;
  // Halfway to the target, kept as an offset until the position is added last. With 10 units to go
  // along x and randomX 2, the x offset ends between 3 and 7.
  pos1 = (targetPos - position) * 0.5f;
  if (pos1.magnitude() < facing.magnitude()) pos0 = position;
  if (randomX > 0) pos1.x += Random::Range(-randomX, randomX);
  // Height is spread upwards only, so chance never puts the middle point below halfway.
  if (randomY > 0) pos1.y += Random::Range(0.0f, randomY);
  if (randomZ > 0) pos1.z += Random::Range(-randomZ, randomZ);
  pos1 += position;
}

namespace {
const bool kRegistered = RegisterTimedKind<MoveBezier>(BulletType::MoveBezier);
}

}  // namespace Vorn::Skill::Bullet
