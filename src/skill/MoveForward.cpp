/*
 * Moves a projectile along its facing until its time runs out, then decides between hit and miss.
 * The end check looks at the live target if there is one, else at the stored aim point, and the
 * bullet finishes either way.
 */
#include "skill/MoveForward.h"

#include "engine/scene/Transform.h"
#include "skill/Attachable.h"
#include "skill/BulletKinds.h"

namespace Vorn::Skill::Bullet {

using Engine::Vector3;

MoveForward::MoveForward(IGun* gun, Engine::Transform* muzzle, BulletAsset* asset, Engine::Transform* target,
                         Vector3 TargetPos, float speed, Vector3 size, Vector3 forward_, float time)
    : Bullet(gun, muzzle, asset, target, TargetPos, speed, size) {
  if (!HasObject()) return;
  forward = forward_;
  last = FlightTime(time);
}

void MoveForward::Update(float dt) {
  if (isFinish || !HasObject()) return;
  Engine::Transform& self = Self();
  last -= dt;
  // Time is taken off before moving, so the step that uses it up does not move: 0.1 s left at 0.04
  // s a step gives two moves, then the end check.
  if (last > 0) {
    self.set_position(self.position() + self.forward().normalized() * (dt * speed));
    return;
  }
  Vector3 to = (target ? target->position() : targetPos) - self.position();
  to.y = 0;
  if (to.magnitude() < 0.5f) OnHit(self.position());
  isFinish = true;
}

namespace {
const bool kRegistered = [] {
  BulletKinds::Register(BulletType::MoveForward, [](const BulletBuild& b) {
    return std::make_shared<MoveForward>(static_cast<IGun*>(&b.owner), b.muzzle, &b.asset, b.target, b.targetPos,
                                         static_cast<float>(b.speed), b.size, b.forward, b.time);
  });
  return true;
}();
}  // namespace

}  // namespace Vorn::Skill::Bullet
