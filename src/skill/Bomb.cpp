/*
 * Counts a delay down and shows the explosion when the bomb is removed. The constructor loads the
 * bomb's object and hides it, and Update copies the target's position until the time is up. Remove
 * then plays the hit effects at the last copied position and reveals the object there. If the
 * target leaves early, the countdown goes on with that position.
 */
#include "skill/Bomb.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/Attachable.h"
#include "skill/Bullet.h"
#include "skill/BulletAsset.h"
#include "skill/BulletKinds.h"
#include "skill/IRemove.h"
#include "skill/ScaleByTime.h"
#include "skill/TransformUtility.h"

namespace Vorn::Skill::Bullet {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

Bomb::Bomb(IGun*, BulletAsset* asset, Engine::Transform* target_, Vector3 targetPos_, Vector3 size_, float time_,
           Vector3 forward_)
    : targetPos(target_ != nullptr ? target_->position() : targetPos_), forward(forward_) {
  getHit = asset->GetHit();
  autoRemove = asset->autoRemove;
  if (GameObject* go = TransformUtility::Load(asset->Bullet(), Vector3::zero, Quaternion::identity)) {
    go->SetActive(false);
    go->transform()->set_position(targetPos);
    if (target_ != nullptr) go->transform()->set_rotation(target_->rotation());
    transform_ = go->transform();
  }
  hit = asset->Hit();
  layer = asset->Layer();
  time = time_;
  target = target_;
  hitLayer = asset->HitLayer();
  size = size_;
  // The callback captures a bare this, so alive_ goes with it, a token the bomb gives up when
  // destroyed.
  WatchRemoval(target_, this, alive_, [this](Engine::Transform* unit) { OnTargetRemove(unit); });
}

void Bomb::Update(float dt) {
  if (isFinish) return;
  if (target) targetPos = target->position();
  time -= dt;
  // A delay of 0.5 with frames of 0.2 finishes at the third update; a delay of 0 finishes at the
  // first.
  if (time <= 0) isFinish = true;
}

void Bomb::AddHit(Vector3 p) {
  if (!hit) return;
  const Quaternion rotation =
      hit->GetComponent<HitDir>() != nullptr ? Quaternion::LookRotation(forward) : Quaternion::identity;
  GameObject* shown = TransformUtility::AddHitEffect(hit.get(), p, rotation, hitLayer, true);
  if (shown == nullptr) return;
  TransformUtility::SetLayer(shown, layer);
  eventInstance = TransformUtility::PlaySound(eventName_, shown);
  if (getHit && target) {
    Vector3 lifted = p;
    // Only the sticking effect is raised, by half the target's height: a size.y of 2 lifts it by
    // 1.
    lifted.y += size.y * 0.5f;
    if (GameObject* stuck = TransformUtility::AddHitEffect(getHit.get(), lifted, Quaternion::identity, hitLayer, true)) {
      _getHit = stuck;
      stuck->transform()->SetParent(target.get());
    }
  }
}

void Bomb::Remove() {
  // Must come before the two resets below, because AddHit reads both hit and target.
  AddHit(targetPos);
  hit = nullptr;
  target = nullptr;
  if (eventInstance.isValid()) eventInstance.release();
  if (GameObject* go = transform_ ? transform_->gameObject() : nullptr) {
    // The hidden object was not moved during the countdown, so it is placed before it is shown.
    go->transform()->set_position(targetPos);
    go->SetActive(true);
    if (autoRemove) TransformUtility::Remove(go);
  }
}

void Bomb::OnTargetRemove(Engine::Transform* unit) {
  target = nullptr;
  DetachFrom(_getHit, unit);
}

namespace {
const bool kRegistered = [] {
  BulletKinds::Register(BulletType::Bomb, [](const BulletBuild& b) -> std::shared_ptr<IBullet> {
    return std::make_shared<Bomb>(static_cast<IGun*>(&b.owner), &b.asset, b.target, b.targetPos, b.size, b.time,
                                  b.forward);
  });
  return true;
}();
}  // namespace

}  // namespace Vorn::Skill::Bullet
