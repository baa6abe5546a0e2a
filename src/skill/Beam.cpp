#include "skill/Beam.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "skill/AutoRemoveEffect.h"
#include "skill/BeamMgr.h"
#include "skill/BulletAsset.h"
#include "skill/BulletRegistration.h"
#include "skill/FxBeam.h"
#include "skill/TransformUtility.h"

namespace Vorn::Skill::Bullet {

namespace {
// A beam's hit marker follows its target for this long at most.
constexpr float kMarkerLife = 2.1f;
// A beam lives this long after its last refresh.
constexpr float kBeamLife = 2;

// The marker's second timer, kept off the pooled object: a plain timed tween that gives the
// marker back after kMarkerLife, dropped as soon as the marker has ended by its own length (or
// shows someone else's hit since).
bool StillFollowing(const Engine::Ref<Engine::GameObject>& marker, const Engine::Ref<Engine::Transform>& target) {
  Engine::GameObject* go = marker.get();
  if (go == nullptr || !go->activeInHierarchy()) return false;
  const auto* remover = go->GetComponent<AutoRemoveEffect>();
  return remover != nullptr && remover->target.get() == target.get() && target.get() != nullptr;
}

void EndMarkerLater(Engine::GameObject* marker, Engine::Transform* target) {
  const Engine::Ref<Engine::GameObject> m(marker);
  const Engine::Ref<Engine::Transform> t(target);
  Engine::Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, kMarkerLife)
      ->SetTarget(marker, [m, t] { return StillFollowing(m, t); })
      .OnComplete([m] {
        if (Engine::GameObject* go = m.get()) TransformUtility::Remove(go);
      });
}
}  // namespace

Beam::Beam(IGun* gun, BulletAsset* asset_, float speed_, Engine::Vector3 size, float time_) : asset(asset_) {
  bullet = asset_->Bullet();
  if (!bullet) return;
  crude = asset_->randomX / 100;
  layer = asset_->Layer();
  speed = speed_ / 10000;
  std::shared_ptr<TargetWithID> src, to;
  if (!Ends(gun, src, to)) return;
  target = to->target;
  const float h = size.y * 0.5f;
  to->FixY = h;
  time = flyTime = TravelTime(time_, *src, *to, speed);

  if (Engine::GameObject* hit = asset_->Hit()) {
    Engine::Vector3 at = target->position();
    at.y += h;
    if (Engine::GameObject* marker = HitFollowing(hit, at, target.get(), h, 0)) {
      hitObject = marker;
      EndMarkerLater(marker, target.get());
    }
  }

  FxBeam* line = nullptr;
  if (!BeamMgr::Ins().ResetSrcToTarget(*src, *to, h, crude, line))
    line = BeamMgr::Ins().Add(*src, *to, bullet.get(), layer, kBeamLife);
  if (line == nullptr) return;
  line_ = line;
  if (hitObject) line->SetHitMarker(hitObject.get(), target.get());
  if (IsMuzzle(gun, src->target.get())) {
    line->bindSrc = gun->Root();
    line->BindRemoveLine(gun->Root());
  } else {
    line->BindRemoveLine(src->target->gameObject());
  }
  line->BindRemoveLine(target->gameObject());
  transform_ = line->transform();
}

void Beam::Update(float dt) {
  if (isFinish) return;
  time += dt;
  if (flyTime <= time) isFinish = true;
}

namespace {
const bool kRegistered = RegisterLineKind<Beam>(BulletType::Beam);
}

}  // namespace Vorn::Skill::Bullet
