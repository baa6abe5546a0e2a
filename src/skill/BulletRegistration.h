#pragma once
// Registers a projectile kind with the firing component's factory, from the kind's own source
// file.
#include <memory>

#include "skill/Attachable.h"
#include "skill/BulletKinds.h"

namespace Vorn::Skill::Bullet {

// The moving kinds, built from the unit, the muzzle, the asset, the target, the aim position,
// the speed, the target's size and the flight time.
template <class Kind>
bool RegisterTimedKind(BulletType type) {
  BulletKinds::Register(type, [](const BulletBuild& b) -> std::shared_ptr<IBullet> {
    return std::make_shared<Kind>(static_cast<IGun*>(&b.owner), b.muzzle, &b.asset, b.target, b.targetPos,
                                  static_cast<float>(b.speed), b.size, b.time);
  });
  return true;
}

// The line kinds, built from the unit, the asset, the speed, the target's size and the time.
template <class Kind>
bool RegisterLineKind(BulletType type) {
  BulletKinds::Register(type, [](const BulletBuild& b) -> std::shared_ptr<IBullet> {
    return std::make_shared<Kind>(static_cast<IGun*>(&b.owner), &b.asset, static_cast<float>(b.speed), b.size, b.time);
  });
  return true;
}

}  // namespace Vorn::Skill::Bullet
