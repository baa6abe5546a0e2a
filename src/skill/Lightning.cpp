/*
 * Draws a flash between the first two entries of the gun's target list and strikes the target at
 * the first update. The constructor does the drawing and leaves the timer already run out. The
 * line is owned by BeamMgr, so finishing here does not end it.
 */
#include "skill/Lightning.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/BeamMgr.h"
#include "skill/BulletAsset.h"
#include "skill/BulletRegistration.h"
#include "skill/FxBeam.h"

namespace Vorn::Skill::Bullet {

Lightning::Lightning(IGun* gun, BulletAsset* asset, float speed_, Engine::Vector3 size_, float time_) {
  std::shared_ptr<TargetWithID> src, to;
  if (asset->Bullet() == nullptr || !Ends(gun, src, to)) {
    isFinish = true;
    return;
  }
  hit = asset->Hit();
  layer = asset->Layer();
  size = size_;
  hitLayer = asset->HitLayer();
  targets = &gun->GetMultipleTarget();
  speed = speed_ / 10000;
  bullet = asset->Bullet();
  target = to->target;
  to->FixY = size.y * 0.5f;
  // Both start equal, so the first Update finishes: at 0.4 and a dt of 0.02, time > flyTime is 0.4
  // > 0.42, which is false.
  time = flyTime = TravelTime(time_, *src, *to, speed);
  FxBeam* line = BeamMgr::Ins().Add(*src, *to, bullet.get(), layer, asset->randomX != 0 ? asset->randomX : 0.2f);
  // The target is already stored, so the hit still happens without a line.
  if (line == nullptr) return;
  fxBeam = line;
  transform_ = line->transform();
  // A muzzle is only part of the unit, so the unit's root is watched instead.
  line->BindRemoveSrc(IsMuzzle(gun, src->target.get()) ? gun->Root() : src->target->gameObject());
  line->BindRemoveTarget(target->gameObject());
}

void Lightning::Update(float dt) {
  if (isFinish) return;
  flyTime += dt;
  if (time > flyTime) return;
  isFinish = true;
  if (Engine::Transform* t = target.get()) AddHit(t);
  target = nullptr;
  time = 0;
}

void Lightning::AddHit(Engine::Transform* t) {
  if (!hit) return;
  const float h = size.y * 0.5f;
  Engine::Vector3 at = t->position();
  at.y += h;
  HitFollowing(hit.get(), at, t, h, hitLayer);
}

void Lightning::Remove() {
  hit = nullptr;
  targets = nullptr;
}

namespace {
const bool kRegistered = RegisterLineKind<Lightning>(BulletType::Lightning);
}

}  // namespace Vorn::Skill::Bullet
