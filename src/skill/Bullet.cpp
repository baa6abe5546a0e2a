/*
 * Spawns a projectile at a muzzle, steps it toward a target or a fixed aim point, and plays the
 * effects of its hit. The constructor fills the state the flight helpers read: target, targetPos,
 * speed and size. Steer reports arrival and leaves the hit to its caller, while CurveFlight calls
 * OnHit and sets isFinish itself. When the target is removed, OnTargetRemove copies its last
 * position into targetPos, so the same helpers carry on without a target.
 */
#include "skill/Bullet.h"

#include <algorithm>
#include <stdexcept>

#include "engine/math/Bezier.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/BulletAsset.h"
#include "skill/IGun.h"
#include "skill/IRemove.h"
#include "skill/ScaleByTime.h"
#include "skill/TransformUtility.h"

namespace Vorn::Skill::Bullet {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

void DetachFrom(Engine::Ref<GameObject>& effect, Transform* owner) {
  if (GameObject* go = effect.get(); go != nullptr && owner != nullptr && go->transform()->parent() == owner)
    go->transform()->SetParent(nullptr);
  // Dropped even when nothing was detached, so an effect that now hangs elsewhere is not touched
  // again through this reference.
  effect = nullptr;
}

void WatchRemoval(Transform* unit, const void* key, const std::shared_ptr<const void>& alive,
                  std::function<void(Transform*)> handler) {
  if (unit == nullptr) return;
  auto* remove = unit->gameObject()->GetComponent<IRemove>();
  if (remove == nullptr) return;
  remove->add_OnRemove(
      [handler = std::move(handler), watched = std::weak_ptr<const void>(alive), who = Engine::Ref<Transform>(unit)] {
        // The weak pointer does not keep the owner alive; once the owner's token is destroyed, the
        // raw pointer the handler may have captured is not used.
        if (!watched.expired()) handler(who.get());
      },
      key);
}

Bullet::Bullet(IGun* gun_, Transform* muzzle, BulletAsset* asset_, Transform* target_, Vector3 TargetPos,
               float speed_, Vector3 size_)
    : gun(gun_), asset(asset_) {
  GameObject* prefab = asset_ != nullptr ? asset_->Bullet() : nullptr;
  // A missing asset or template is tested before the muzzle, so that case finishes quietly with no
  // object instead of throwing.
  if (prefab == nullptr) {
    isFinish = true;
    return;
  }
  if (muzzle == nullptr) throw std::runtime_error("枪口不能为空");
  targetPos = target_ != nullptr ? target_->position() : TargetPos;
  const Quaternion rotation = gun_ != nullptr && gun_->canRotate()
                                  ? muzzle->rotation()
                                  : Quaternion::LookRotation(targetPos - muzzle->position());
  GameObject* go = TransformUtility::Load(prefab, muzzle->position(), rotation);
  if (go == nullptr) {
    isFinish = true;
    return;
  }
  go->transform()->set_localScale(muzzle->lossyScale());
  TransformUtility::SetLayer(go, asset_->Layer());
  transform_ = go->transform();
  TransformUtility::ResetTrail(go, true);
  hit = asset_->Hit();
  getHit = asset_->GetHit();
  target = target_;
  isFinish = false;
  // 100000 becomes 10 units per second.
  speed = speed_ / 10000.0f;
  size = size_;
  hitLayer = asset_->HitLayer();
  WatchRemoval(target_, this, alive_, [this](Engine::Transform* unit) { OnTargetRemove(unit); });
}

Bullet::~Bullet() = default;

void Bullet::SetLock(Transform* lockTarget, GameObject* lockEffect) {
  if (lockTarget == nullptr) return;
  _lock = TransformUtility::Load(lockEffect, lockTarget->position(), lockTarget->rotation());
  if (GameObject* marker = _lock.get()) marker->transform()->set_localScale(lockTarget->lossyScale());
}

Vector3 Bullet::TargetPosition() const {
  Vector3 p = target ? target->position() : targetPos;
  p.y += size.y * 0.5f;
  return p;
}

void Bullet::RemoveLock() {
  if (GameObject* marker = _lock.get()) TransformUtility::Remove(marker);
  _lock = nullptr;
}

GameObject* Bullet::OnHit(Vector3 pos) {
  RemoveLock();
  if (_emptyEffect && !target)
    TransformUtility::AddHitEffect(_emptyEffect.get(), targetPos, Quaternion::identity, hitLayer, true);
  GameObject* shown = nullptr;
  if (hit) {
    shown = TransformUtility::AddHitEffect(hit.get(), pos, Quaternion::identity, hitLayer, true);
    if (shown != nullptr) {
      if (HasObject()) {
        if (auto* grow = Self().gameObject()->GetComponent<ScaleByTime>()) {
          const float s = grow->curHitScale;
          shown->transform()->set_localScale({s, s, s});
        }
      }
      eventInstance = TransformUtility::PlaySound(eventName_, shown);
    }
  }
  if (getHit && target) {
    if (GameObject* stuck = TransformUtility::AddHitEffect(getHit.get(), pos, Quaternion::identity, hitLayer, true)) {
      // Kept so that OnTargetRemove can unparent it from a target that leaves.
      _getHit = stuck;
      stuck->transform()->SetParent(target.get());
    }
  }
  // Clearing the template is what stops a second call from showing the hit effect; the
  // empty-target and get-hit branches do not depend on it.
  hit = nullptr;
  return shown;
}

void Bullet::OnTargetRemove(Transform* unit) {
  RemoveLock();
  // The position has to be read before the reference is cleared, because later steps aim at
  // targetPos.
  if (target) targetPos = target->position();
  target = nullptr;
  DetachFrom(_getHit, unit);
}

void Bullet::Remove() {
  if (HasObject()) TransformUtility::Remove(Self().gameObject());
  transform_ = nullptr;
  target = nullptr;
  if (eventInstance.isValid()) eventInstance.release();
}

float Bullet::FlightTime(float time) const {
  if (time > 0) return time;
  // A distance of 20 at speed 10 gives 2 seconds; the speed test avoids a division by zero.
  if (target && HasObject() && speed != 0) return Vector3::Distance(Self().position(), target->position()) / speed;
  return 0;
}

bool Bullet::Steer(float dt, float& time, bool& locked, double arrival, float turnRate) {
  Transform& self = Self();
  const Vector3 v = TargetPosition() - self.position();
  time -= dt;
  // arrival is compared with the squared distance, so 0.25 means half a unit. Leaving at time <= 0
  // also keeps the divisor below positive.
  if (static_cast<double>(v.sqrMagnitude()) < arrival || time <= 0) return true;
  const Quaternion q = Quaternion::LookRotation(v);
  // Within 5 degrees the flight locks on, once, and the speed is reset to cover the rest in the
  // time left: 6 units with 0.5 seconds remaining gives 12 units per second.
  if (!locked && Quaternion::Angle(q, self.rotation()) < 5) {
    self.set_rotation(q);
    locked = true;
    speed = v.magnitude() / time;
  }
  self.set_rotation(Quaternion::Lerp(self.rotation(), q, std::min(dt * turnRate, 1.0f)));
  // Before the lock it moves along its own nose, which bends the path; afterwards it heads
  // straight for the target, even if that moves.
  const Vector3 direction = locked ? v.normalized() : self.forward().normalized();
  self.set_position(self.position() + direction * (dt * speed));
  return false;
}

void Bullet::CurveFlight(float dt, float time, float& cost, Vector3 pos0, Vector3 pos1) {
  Transform& self = Self();
  const Vector3 end = TargetPosition();
  // The squared limit 0.05 is about 0.22 units. With a time of 0 the second test ends the flight
  // before cost / time is computed.
  if ((end - self.position()).sqrMagnitude() < 0.05f || time <= cost) {
    OnHit(target ? target->position() : targetPos);
    isFinish = true;
    return;
  }
  cost = std::min(cost + dt, time);
  // The curve restarts from the current position at each step while its parameter grows: with time
  // 1 and dt 0.25 it is 0.25, 0.5, 0.75, then 1, which lands on the end point for the next call to
  // hit.
  const Vector3 p = Engine::Bezier::Cubic(self.position(), pos0, pos1, end, cost / time);
  // A zero step has no direction to look along, so the old rotation stays.
  if (p != self.position()) self.set_rotation(Quaternion::LookRotation(p - self.position()));
  self.set_position(p);
}

}  // namespace Vorn::Skill::Bullet
