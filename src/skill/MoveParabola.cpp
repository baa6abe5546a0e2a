/*
 * Flies a projectile along an arc that is solved once and then replayed by elapsed time. The
 * constructor copies the asset's settings, Init derives speeds, duration and gravity from the
 * start and aim points, and Update evaluates the arc from those values, so Init has to run before
 * the first Update. Remove either hands over to the base class or leaves the object lying at its
 * landing place.
 */
#include "skill/MoveParabola.h"

#include <cmath>
#include <numbers>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/BulletAnimationPlayer.h"
#include "skill/BulletAsset.h"
#include "skill/BulletRegistration.h"

namespace Vorn::Skill::Bullet {

using Engine::Quaternion;
using Engine::Vector3;

MoveParabola::MoveParabola(IGun* gun, Engine::Transform* muzzle, BulletAsset* asset, Engine::Transform* target,
                           Vector3 TargetPos, float speed, Vector3 size, float time_)
    : Bullet(gun, muzzle, asset, target, TargetPos, speed, size) {
  if (!HasObject()) return;
  autoRemove = asset->autoRemove;
  time = time_;
  shootAngle = asset->randomY;
}

void MoveParabola::Init() {
  if (!HasObject()) return;
  const Vector3 position = Self().position();
  cost = 0;
  Vector3 d = position - targetPos;
  d.y = 0;
  Forward = -d.normalized();
  StartHeight = position.y;
  StartPositon = position;
  const float D = d.magnitude();
  const float a = static_cast<float>(shootAngle * std::numbers::pi / 180.0);
  // A given time overrides the given speed: 10 units in 2 s at 60 degrees needs 5 units a second
  // along the ground, so the speed becomes 10.
  if (time > 0) {
    Vx = D / time;
    speed = Vx / std::cos(a);
  } else {
    Vx = speed * std::cos(a);
    time = D / Vx;
  }
  Vy = speed * std::sin(a);
  // Solved from the height formula in Update at the end of the flight. Starting 1 unit above the
  // aim point with Vy 5 and 1 s to fly, gravity is 12, and 1 + 5 - 6 comes out at 0.
  Gravity = 2 * (StartHeight - targetPos.y + Vy * time) / (time * time);
}

void MoveParabola::Update(float dt) {
  if (isFinish || !HasObject()) return;
  Engine::Transform& self = Self();
  // The distance is squared, so 0.05 means about 0.22 units.
  if ((self.position() - TargetPosition()).sqrMagnitude() < 0.05f || cost >= time) {
    OnHit(targetPos);
    isFinish = true;
    return;
  }
  cost += dt;
  const Vector3 next(StartPositon.x + cost * Forward.x * Vx, StartHeight + cost * Vy - Gravity * cost * cost / 2,
                     StartPositon.z + cost * Forward.z * Vx);
  // Two equal positions give no direction to look along, so the old rotation stays.
  if (next != self.position()) self.set_rotation(Quaternion::LookRotation(next - self.position()));
  self.set_position(next);
}

void MoveParabola::Remove() {
  if (autoRemove) {
    Bullet::Remove();
    return;
  }
  if (!HasObject()) return;
  Engine::Transform& self = Self();
  self.set_position(target ? target->position() : targetPos);
  // Clears the flight's last direction so that the tilt below starts from upright.
  self.set_rotation(Quaternion::identity);
  Engine::RaycastHit ground;
  // Starting 2 units up still finds ground that lies a little above the landing point.
  if (Engine::Physics::Raycast(self.position() + Vector3::up * 2, Vector3::down, ground, 1000,
                               Engine::LayerMask::GetMask("Plane"))) {
    self.set_position(ground.point);
    self.Rotate(Vector3::right, -Vector3::Angle(ground.normal, Vector3::up));
  }
  if (auto* player = self.gameObject()->GetComponent<BulletAnimationPlayer>()) player->OnFlyEnd();
}

namespace {
const bool kRegistered = RegisterTimedKind<MoveParabola>(BulletType::MoveParabola);
}

}  // namespace Vorn::Skill::Bullet
