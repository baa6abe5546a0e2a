/*
 * Takes one ray through flight, hit and retraction. The constructor loads the line into cur,
 * Update moves its head and on arrival turns it into an entry of toRemove, and the bullet finishes
 * when both are empty. The callback that LoadRay registers can come between updates; it sets
 * noTarget, which changes where the end points are read from and suppresses the hit.
 */
#include "skill/RayLight.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/Bullet.h"
#include "skill/BulletAsset.h"
#include "skill/BulletRegistration.h"
#include "skill/FxBeam.h"
#include "skill/IRemove.h"
#include "skill/TransformUtility.h"

namespace Vorn::Skill::Bullet {

using Engine::Vector3;

namespace {
// A tail retracts into the target in this many seconds.
constexpr float kTailTime = 0.2f;

void RemoveLine(const Engine::Ref<FxBeam>& line) {
  if (FxBeam* l = line.get()) TransformUtility::Remove(l->gameObject());
}
}  // namespace

RayLight::RayLight(IGun* gun, BulletAsset* asset, float speed_, Vector3 size_, float time_) {
  std::shared_ptr<TargetWithID> src, to;
  // With nothing to draw or an end missing, the bullet starts out finished, and as watched_ stays
  // unset the destructor has nothing to unhook.
  if (asset->Bullet() == nullptr || !Ends(gun, src, to)) {
    isFinish = true;
    return;
  }
  hit = asset->Hit();
  layer = asset->Layer();
  hitLayer = asset->HitLayer();
  size = size_;
  targets = &gun->GetMultipleTarget();
  speed = speed_ / 10000;
  bullet = asset->Bullet();
  LoadRay(src, to);
  to->FixY = size.y * 0.5f;
  flyTime = TravelTime(time_, *src, *to, speed);
  time = 0;
}

RayLight::~RayLight() {
  // The removal callback captures this object, so it is taken off before the object goes.
  if (IRemove* remove = watched_ ? watched_->gameObject()->GetComponent<IRemove>() : nullptr) remove->remove_OnRemove(this);
}

void RayLight::LoadRay(const std::shared_ptr<TargetWithID>& src, const std::shared_ptr<TargetWithID>& to) {
  Engine::GameObject* go = TransformUtility::Load(bullet.get(), Vector3::zero, Engine::Quaternion::identity);
  // Without an object cur stays empty, and the first Update finishes the bullet.
  if (go == nullptr) return;
  TransformUtility::SetLayer(go, layer);
  FxBeam* line = go->GetComponent<FxBeam>();
  watched_ = to->target;
  WatchRemoval(to->target.get(), this, alive_, [this](Engine::Transform*) { OnRemove(); });
  transform_ = go->transform();
  cur = LightningArg{src, to, to->Position(), src->Position(), line};
  if (line == nullptr) return;
  go->transform()->set_position(src->Position());
  // The head starts at the source, so the line begins with no length and grows in Update.
  line->set_TargetPos(src->Position());
  go->SetActive(true);
  go->transform()->LookAt(to->Position());
}

void RayLight::OnRemove() {
  if (cur) {
    if (IRemove* remove = watched_ ? watched_->gameObject()->GetComponent<IRemove>() : nullptr)
      remove->remove_OnRemove(this);
  }
  noTarget = true;
}

// After the target left the entries' current positions count; an entry whose object has been
// destroyed (not pooled) keeps the last stored point.
Vector3 RayLight::toPos() const { return noTarget && cur->to->target ? cur->to->Position() : cur->toPos; }
Vector3 RayLight::formPos() const { return noTarget && cur->form->target ? cur->form->Position() : cur->formPos; }

FxBeam* RayLight::Ray() const { return cur ? cur->fxBeam.get() : nullptr; }

bool RayLight::Retract(RemoveLightning& tail, float dt) {
  tail.time -= dt;
  FxBeam* line = tail.fx.get();
  if (line != nullptr) {
    // Read before the start point moves and written back afterwards, so the near end closes up
    // while the head stays put.
    const Vector3 head = line->TargetPos();
    const Vector3 from = line->transform()->position();
    line->transform()->set_position(Vector3::MoveTowards(from, head, dt * tail.speed));
    line->set_TargetPos(head);
  }
  if (tail.time > 0) return true;
  RemoveLine(tail.fx);
  return false;
}

void RayLight::Update(float dt) {
  if (isFinish) return;
  // Runs backwards so that erasing an entry does not shift those still to be visited.
  for (std::size_t i = toRemove.size(); i-- > 0;)
    if (!Retract(toRemove[i], dt)) toRemove.erase(toRemove.begin() + static_cast<std::ptrdiff_t>(i));
  if (!cur && toRemove.empty()) {
    isFinish = true;
    return;
  }
  time += dt;
  if (time >= flyTime) {
    if (cur) {
      AddHit(cur->to->target.get());
      // The speed closes the gap in just the tail time: 6 units in 0.2 s is 30 units a second.
      toRemove.emplace_back(cur->fxBeam.get(), kTailTime, Vector3::Distance(toPos(), formPos()) / kTailTime);
      // Cleared last, because the hit and the tail above both read it.
      cur.reset();
    }
    time = 0;
    return;
  }
  if (!cur) return;
  // Stored on every step, so the last point is still there if the target's object is destroyed.
  if (!noTarget && cur->to->target) cur->toPos = cur->to->Position();
  FxBeam* line = cur->fxBeam.get();
  // Without a line the timer still runs, so the hit still comes on arrival.
  if (line == nullptr) return;
  const Vector3 d = toPos() - formPos();
  Vector3 head = line->TargetPos() + d.normalized() * (dt * speed);
  // Stops the head from overshooting: with 5 units between the ends, a step from 4.9 to 5.2 is
  // pulled back to the target.
  if (Vector3::Distance(head, formPos()) > d.magnitude()) head = toPos();
  line->set_TargetPos(head);
}

void RayLight::AddHit(Engine::Transform* t) {
  if (noTarget || !hit || t == nullptr) return;
  HitFollowing(hit.get(), t->position(), t, size.y * 0.5f, hitLayer);
}

// Ends everything at once: the ray in flight and its tails go without retracting, and no hit
// follows.
void RayLight::Remove() {
  hit = nullptr;
  targets = nullptr;
  if (cur) {
    RemoveLine(cur->fxBeam);
    cur.reset();
  }
  for (auto& tail : toRemove) RemoveLine(tail.fx);
  toRemove.clear();
}

namespace {
const bool kRegistered = RegisterLineKind<RayLight>(BulletType::RayLight);
}

}  // namespace Vorn::Skill::Bullet
