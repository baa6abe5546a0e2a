/*
 * Plays a unit's attack timelines and fires its bullets. Awake resolves the muzzles and finds the
 * animator and timeline player; DoAttack then plays a timeline and stores the target and its
 * position, which later firing calls read as their aim. AddBulletByAsset picks muzzles by the
 * asset's settings and starts AddBulletWait routines for delayed shots. Every shot ends in
 * AddBulletWithTargetPosition, which settles the speed, builds the bullet and passes it to
 * BulletMgr.
 */
#include "skill/Attachable.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "assets/ListPool.h"
#include "assets/LoadMgr.h"
#include "engine/animation/Animator.h"
#include "engine/js/ScriptException.h"
#include "engine/random/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/timeline/AnimationTrack.h"
#include "engine/timeline/PlayableDirector.h"
#include "foundation/Debuger.h"
#include "skill/AutoRemoveEffect.h"
#include "skill/BulletAsset.h"
#include "skill/BulletKinds.h"
#include "skill/BulletMgr.h"
#include "skill/EffectTrack.h"
#include "skill/EventTrack.h"
#include "skill/ILockAble.h"
#include "skill/ISize.h"
#include "skill/TransformUtility.h"

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;
using Vorn::Skill::BulletType;
using Vorn::Skill::MuzzleType;

namespace {

const bool kRegistered = [] {
  Attachable::RegisterUnit<Attachable>("Attachable");
  return true;
}();

// Muzzles named by path below the unit; a path that names nothing is an error of the content.
void Resolve(const Transform& root, const std::vector<std::string>& paths, Attachable::Muzzles& out) {
  // A list that already has entries is kept. A copied unit arrives with both its paths and its
  // muzzles, so its Awake doesn't add them twice.
  if (paths.empty() || !out.empty()) return;
  for (const auto& path : paths) {
    Transform* found = root.Find(path);
    if (found == nullptr) throw std::invalid_argument("Attachable: no muzzle \"" + path + "\" below " + root.name());
    out.emplace_back(found);
  }
}

Transform& Require(Transform* transform) {
  if (transform == nullptr) throw JS::NullReferenceException();
  return *transform;
}

// The advanced turn: the next index, back to 0 at the count.
int Advance(int& index, std::size_t count) {
  // With a count of 3 the results run 0, 1, 2, 0. With a count of 0, or after the list has shrunk,
  // the returned index can lie outside the list, so the caller has to check it.
  const int current = index;
  ++index;
  if (index >= static_cast<int>(count)) index = 0;
  return current;
}

// The target's extent: its own size when it knows it, otherwise the box around the meshes of
// it and its active children (grown from an empty box at the origin), with the bounds' z extent
// taken as the height.
Vector3 SizeOf(Transform* target) {
  if (target == nullptr) return Vector3::zero;
  if (auto* sized = target->gameObject()->GetComponent<Vorn::Skill::ISize>()) return sized->Size();
  Engine::Bounds bounds(Vector3::zero, Vector3::zero);
  for (auto* filter : target->gameObject()->GetComponentsInChildren<Engine::MeshFilter>(false))
    if (const auto& mesh = filter->sharedMesh()) bounds.Encapsulate(mesh->bounds());
  const Vector3 size = bounds.size();
  // Bounds of size (2, 1, 3) give (2, 3, 3). The mesh bounds are used as they are, without the
  // objects' scale or position.
  return {size.x, size.z, size.z};
}

// The speed excess of a burst from muzzle m: how much faster than the asset's speed a shot
// must fly to arrive within `time`.
float SpeedExcess(const Transform& muzzle, Vector3 targetPos, float time, int speed) {
  if (time <= 0) return 0;
  // Speeds are whole numbers in ten-thousandths of a unit per second. A distance of 10 in 2
  // seconds needs 50000, so an asset speed of 30000 gives an excess of 20000.
  const int needed = static_cast<int>(Vector3::Distance(muzzle.position(), targetPos) / time * 10000);
  return speed < needed ? static_cast<float>(needed - speed) : 0.0f;
}

}  // namespace

// The animator, timeline player, recorded parameters, target list and muzzle turns are not copied;
// the copy's own Awake sets up the first three. A new member that should survive cloning has to be
// added to this list.
Attachable::Attachable(const Attachable& other)
    : Cloneable<Attachable, Engine::Behaviour>(other),
      bullets(other.bullets),
      lvUpBullets(other.lvUpBullets),
      bulletPaths(other.bulletPaths),
      lvUpBulletPaths(other.lvUpBulletPaths),
      target(other.target),
      targetPos_(other.targetPos_),
      canPlaySound_(other.canPlaySound_),
      speed_(other.speed_),
      self_(other.self_),
      targetHasShield_(other.targetHasShield_) {}

Attachable::~Attachable() = default;

// The copy constructor takes the transforms over unchanged, so the muzzles and target are passed
// through the remap here to refer to the right objects for the copy.
void Attachable::RemapReferences(const Engine::ObjectRemap& remap) {
  for (auto& muzzle : bullets) muzzle = remap(muzzle);
  for (auto& muzzle : lvUpBullets) muzzle = remap(muzzle);
  target = remap(target);
}

void Attachable::Awake() {
  Resolve(*transform(), bulletPaths, bullets);
  Resolve(*transform(), lvUpBulletPaths, lvUpBullets);
  animator_ = GetComponent<Engine::Animator>();
  Engine::PlayableDirector* player = GetComponent<Engine::PlayableDirector>();
  if (player == nullptr) player = gameObject()->AddComponent<Engine::PlayableDirector>();
  // The timeline should start when DoAttack calls Play, not when the object wakes.
  player->playOnAwake = false;
  timelinePlayer = player;
  // Has to follow the animator lookup, since it reads animator_.
  RecordParameter();
}

void Attachable::OnDestroy() { parameters_.reset(); }

GameObject* Attachable::Root() const { return gameObject(); }

void Attachable::SetSkillAction(Vorn::Skill::SkillAction, const std::string&, float) {}

void Attachable::OnHit(GameObject*) {}

int Attachable::BulletIndex() { return Advance(bulletIndex, bullets.size()); }

int Attachable::TranBulletIndex() { return Advance(tranBulletIndex, GetLvUpMuzzle().size()); }

void Attachable::AddBullet(std::shared_ptr<IBullet> bullet) {
  if (bullet && !bullet->IsFinish()) BulletMgr::Ins().AddBullet(std::move(bullet));
}

// --- target list

void Attachable::ClearTargets() { multipleTargets_.clear(); }

void Attachable::AddTarget(int id, Transform* to) {
  // The first entry for an id wins: adding the id again changes neither its target nor its srcPos,
  // which is the position at the time of adding.
  for (const auto& entry : multipleTargets_)
    if (entry->id == id) return;
  auto entry = std::make_shared<Vorn::Skill::TargetWithID>();
  entry->id = id;
  entry->srcPos = Require(to).position();
  entry->target = to;
  multipleTargets_.push_back(std::move(entry));
}

// --- animator parameters

void Attachable::RecordParameter() {
  Engine::Animator* a = animator_.get();
  // Without a controller parameters_ stays empty, which makes ResetParameter do nothing.
  // Parameters of other kinds, such as triggers, are not recorded.
  if (a == nullptr || !a->hasController()) return;
  parameters_.emplace();
  using Kind = Engine::AnimatorControllerParameterType;
  for (const auto& p : a->parameters()) {
    if (p.type == Kind::Bool) (*parameters_)[p.name] = a->GetBool(p.name);
    else if (p.type == Kind::Int) (*parameters_)[p.name] = a->GetInteger(p.name);
    else if (p.type == Kind::Float) (*parameters_)[p.name] = a->GetFloat(p.name);
  }
}

void Attachable::ResetParameter() {
  Engine::Animator* a = animator_.get();
  if (a == nullptr || !a->hasController() || !parameters_) return;
  for (const auto& p : a->parameters()) {
    auto recorded = parameters_->find(p.name);
    // The loop follows the animator's present parameters, so one that was not there when the
    // values were recorded is left alone.
    if (recorded == parameters_->end()) continue;
    if (const bool* b = std::get_if<bool>(&recorded->second)) a->SetBool(p.name, *b);
    else if (const int* i = std::get_if<int>(&recorded->second)) a->SetInteger(p.name, *i);
    else if (const float* f = std::get_if<float>(&recorded->second)) a->SetFloat(p.name, *f);
  }
}

bool Attachable::HasParameter(const std::string& name) const {
  return TransformUtility::HasParameter(animator_.get(), name);
}

// --- attack

float Attachable::DoAttack(const std::optional<std::string>& tl, float, float last, Transform* tran,
                           const std::optional<std::string>& eventName, float id, bool targetHasShield) {
  // An empty timeline name returns before the target is stored, so the previous aim stays in
  // force.
  if (!tl || tl->empty()) return 0;
  float result = 0;
  if (Engine::PlayableDirector* player = timelinePlayer.get()) {
    Engine::TimelineAsset* timeline = player->playableAsset();
    // The timeline is loaded only when its name differs from the current one, so repeating an
    // attack reuses the assigned asset.
    if (timeline == nullptr || timeline->name() != *tl) {
      timeline = LoadMgr::Ins().LoadAsset<Engine::TimelineAsset>(*tl);
      if (timeline == nullptr) throw std::runtime_error("找不到Timeline " + *tl);
      player->set_playableAsset(timeline);
    }
    const bool eventMode = id > 0 && eventName && !eventName->empty();
    const double D = timeline->duration();
    // B is the timeline time the speed is fitted to: the full duration, or the start of a Break
    // clip when one is found.
    double B = D;
    // The event clips of this attack, to be given its speed; back to the pool in every case.
    auto events = ListPool<Vorn::Skill::EventPlayable*>::Get();
    for (const auto& output : player->outputs()) {
      Engine::TrackAsset* track = output.sourceObject;
      if (dynamic_cast<Vorn::Skill::EventTrack*>(track) != nullptr) {
        for (const auto& clip : track->GetClips()) {
          auto* event = dynamic_cast<Vorn::Skill::EventPlayable*>(clip->asset.get());
          if (event == nullptr) continue;
          events->push_back(event);
          // In event mode only Client events get past this line, so a Break clip cannot change B
          // there. The skipped events are already in the list and still receive the play speed.
          if (eventMode && event->eventType != Vorn::Skill::EventType::Client) continue;
          if (event->skillAction == Vorn::Skill::SkillAction::ScriptEvent && eventName && event->parameName == *eventName)
            event->parameValue = id;
          else if (event->eventType == Vorn::Skill::EventType::Break)
            B = clip->start;
        }
      } else if (dynamic_cast<Engine::AnimationTrack*>(track) != nullptr) {
        // A track already bound to an animator keeps it; only unbound tracks get the unit's own.
        if (dynamic_cast<Engine::Animator*>(player->GetGenericBinding(track)) == nullptr)
          player->SetGenericBinding(track, animator_.get());
      } else if (dynamic_cast<Vorn::Skill::EffectTrack*>(track) != nullptr) {
        // The clips spawn from pools during the attack: their templates are loaded now.
        for (const auto& clip : track->GetClips()) {
          auto* effect = dynamic_cast<Vorn::Skill::EffectPlayable*>(clip->asset.get());
          if (effect == nullptr || !effect->effect.RuntimeKeyIsValid()) continue;
          if (dynamic_cast<GameObject*>(effect->effect.Asset()) != nullptr) continue;
          if (LoadMgr::Ins().FormCache<GameObject>(effect->effect.AssetGUID()) != nullptr) continue;
          LoadMgr::Ins().PreloadInPoolWait(effect->effect);
        }
      }
    }
    double s = 1;
    // Fits B into `last` seconds. With D = 2, no Break clip and last = 1, the speed is 2. A Break
    // at 1.5 gives 1.5, while a Break at 0.5 comes before `last` anyway and the speed stays 1.
    if (last > 0) s = (B < D && B < last) ? 1.0 : B / last;
    for (auto* event : *events) event->playSpeed = static_cast<float>(s);
    if (player->playableAsset() != nullptr) {
      // The speed is set after the rebuild, because rebuilding replaces the graph and a speed set
      // earlier would be lost with it.
      player->RebuildGraph();
      player->playableGraph()->GetRootPlayable(0).SetSpeed(s);
      player->Play();
      result = static_cast<float>(s * D);
    } else {
      Debuger::LogError("找不到 TimelineAsset " + *tl);
    }
  }
  // Without a transform the last position is kept while the target itself becomes null. This runs
  // even when there is no timeline player.
  if (tran != nullptr) targetPos_ = tran->position();
  if (target != tran) target = tran;
  targetHasShield_ = targetHasShield;
  return result;
}

// --- firing

GameObject* Attachable::AddBulletByName(const std::string& name, Transform* to, float time) {
  BulletAsset* asset = LoadMgr::Ins().GetBullet(name);
  return asset == nullptr ? nullptr : AddBulletByAsset(asset, to, time);
}

GameObject* Attachable::AddBulletByAsset(BulletAsset* asset, Transform* to, float time) {
  if (!handle().alive() || gameObject() == nullptr || asset == nullptr) return nullptr;
  // The level-up muzzles serve only assets that ask for Transform muzzles, and only when there are
  // some; otherwise the ordinary ones are used.
  const Muzzles& muzzles =
      asset->muzzleType == MuzzleType::Transform && !lvUpBullets.empty() ? lvUpBullets : bullets;
  // These three kinds need at least two entries in the target list, so AddTarget has to be called
  // before firing them.
  if ((asset->bulletType == BulletType::Lightning || asset->bulletType == BulletType::Beam ||
       asset->bulletType == BulletType::RayLight) &&
      multipleTargets_.size() < 2)
    return nullptr;
  const Vector3 forward = Vector3::zero;

  if (asset->muzzleType == MuzzleType::Direction) {
    if (bullets.empty()) return nullptr;
    // Each muzzle's share of the circle in whole degrees: 8 muzzles give 45, and 7 give 51 because
    // the division drops the remainder. Every muzzle that sees the target position within that
    // angle fires, yet the result is null even when shots were fired.
    const float sight = static_cast<float>(360 / static_cast<int>(bullets.size()));
    for (const auto& muzzle : bullets) {
      Transform& m = Require(muzzle.get());
      if (TransformUtility::WithinSight(m.forward(), transform()->position(), sight, targetPos_))
        AddBulletWithTargetPosition(asset, &m, to, forward, targetPos_, time, 0);
    }
    return nullptr;
  }

  // One muzzle fires per call, in turn, and asset->count is ignored. An index outside the list
  // falls back to the unit's own transform, so a unit without muzzles still fires here, unlike in
  // the volley below.
  if (asset->oneByOne) {
    const int index = asset->muzzleType == MuzzleType::Transform ? TranBulletIndex() : BulletIndex();
    Transform* muzzle = index < static_cast<int>(muzzles.size()) ? muzzles[static_cast<std::size_t>(index)].get()
                                                                 : transform();
    return AddBulletWithTargetPosition(asset, muzzle, to, forward, targetPos_, time, 0);
  }

  if (muzzles.empty()) return nullptr;
  GameObject* last = nullptr;
  const bool circle = asset->count >= 2 && asset->endWay == Vorn::Skill::EndWay::Circle && asset->endRadius > 0;
  for (const auto& entry : muzzles) {
    Transform& m = Require(entry.get());
    if (circle) {
      const float ds = SpeedExcess(m, targetPos_, time, asset->speed);
      const int step = 360 / asset->count;
      // The first shot goes to the centre and the others onto the ring. With count 4 and radius 3
      // the step is 90 degrees, giving offsets (0, 0, 3), (-3, 0, 0) and (0, 0, -3). All of them,
      // the undelayed first included, run as routines, so there is no bullet to return.
      for (int k = 0; k < asset->count; ++k) {
        Vector3 offset = Vector3::zero;
        if (k > 0) {
          const double angle = k * step * std::numbers::pi / 180.0;
          offset = {static_cast<float>(asset->endRadius * std::cos(angle)), 0,
                    static_cast<float>(asset->endRadius * std::sin(angle))};
        }
        StartRoutine(AddBulletWait(asset, k * asset->fireTime, &m, forward, targetPos_ + offset, 0, ds));
      }
      continue;
    }
    last = AddBulletWithTargetPosition(asset, &m, to, forward, targetPos_, time, 0);
    // The first shot has already left, so the rest start at k = 1: with count 3 and a fireTime of
    // 0.2 they follow after 0.2 and 0.4 seconds.
    if (asset->count >= 2) {
      const float ds = SpeedExcess(m, targetPos_, time, asset->speed);
      for (int k = 1; k < asset->count; ++k)
        StartRoutine(AddBulletWait(asset, k * asset->fireTime, &m, forward, targetPos_, time, ds));
    }
  }
  return circle ? nullptr : last;
}

Engine::Routine Attachable::AddBulletWait(BulletAsset* asset, float dt, Transform* muzzle, Vector3 forward,
                                          Vector3 tPos, float time, float ds) {
  // The asset and muzzle may be destroyed during the wait, so they are held as Refs and fetched
  // again afterwards.
  const Engine::Ref<BulletAsset> skill(asset);
  const Engine::Ref<Transform> from(muzzle);
  co_await Engine::WaitForSeconds{dt};
  BulletAsset* a = skill.get();
  if (a == nullptr) co_return;
  // Zero means a limit is not set and the asset's speed stands in for it: speed 30000 with
  // speedMin 20000 and no speedMax gives 20000 to 30000. When the range is empty, speed stays 0,
  // which the firing call reads as the asset's speed.
  const float lo = a->speedMin != 0 ? a->speedMin : static_cast<float>(a->speed);
  const float hi = a->speedMax != 0 ? a->speedMax : static_cast<float>(a->speed);
  float speed = 0;
  if (hi > lo) {
    speed = Engine::Random::Range(lo, hi) - ds;
    // Scales the speed by the cosine of randomY in degrees, so a randomY of 60 halves it.
    if (a->bulletType == BulletType::MoveBezier) speed *= static_cast<float>(std::cos(a->randomY * std::numbers::pi / 180.0));
    // A burst that had to fly faster than the random speed allows would get a standing or
    // backward shot: it flies at the asset's speed instead.
    if (speed <= 0) speed = static_cast<float>(a->speed);
  }
  // A zero position means none was given, so the shot aims at the current target. Otherwise it has
  // no target transform, and therefore a zero target size and no lock marker.
  Transform* aimed = tPos == Vector3::zero ? target.get() : nullptr;
  AddBulletWithTargetPosition(a, from.get(), aimed, forward, tPos, time, speed);
}

GameObject* Attachable::AddBullet(BulletAsset* asset, Transform* muzzle, Transform* to, Vector3 forward, float time) {
  return AddBulletWithTargetPosition(asset, muzzle, to, forward, targetPos_, time, 0);
}

GameObject* Attachable::AddBulletWithTargetPosition(BulletAsset* asset, Transform* muzzle, Transform* to,
                                                    Vector3 forward, Vector3 TargetPos, float time, float speed) {
  if (asset == nullptr) return nullptr;
  Transform& m = Require(muzzle);
  // The later lines win: a positive `time` overrides speed_, which overrides the `speed` argument,
  // which overrides the asset. A distance of 10 in 0.5 seconds gives 200000.
  int v = speed != 0 ? static_cast<int>(speed) : asset->speed;
  if (speed_ >= 1) v = speed_;
  if (time > 0) v = static_cast<int>(Vector3::Distance(m.position(), TargetPos) / time * 10000);

  // The muzzle flash is spawned before the bullet is built, so it shows even when no bullet comes
  // of the call.
  if (GameObject* flashTemplate = asset->Effect()) {
    if (GameObject* flash = TransformUtility::AddHitEffect(flashTemplate, m.position(), m.rotation(), 0, false)) {
      auto* remover = flash->GetComponent<AutoRemoveEffect>();
      remover->time = asset->effectTime;
      remover->length = asset->effectTime;
      // Parenting makes the flash follow the muzzle. The local values are reset afterwards,
      // because parenting alone keeps the world placement and adjusts them.
      flash->transform()->SetParent(&m);
      flash->transform()->set_localRotation(Engine::Quaternion::identity);
      flash->transform()->set_localPosition(Vector3::zero);
      flash->transform()->set_localScale(Vector3::one);
    }
  }

  Vorn::Skill::BulletBuild build{*this, &m, *asset, to, TargetPos, v, SizeOf(to), forward, time};
  // A bomb gets the full vector to its target and a flight time. Without a given time it is
  // distance over speed: 10 units at 20000 take 5 seconds, and a speed of 0 gives 0.
  if (asset->bulletType == BulletType::Bomb) {
    build.forward = TargetPos - m.position();
    const float distance = Vector3::Distance(m.position(), TargetPos);
    build.time = time > 0 ? time : v > 0 ? distance / (static_cast<float>(v) / 10000.0f) : 0.0f;
  } else if (asset->bulletType == BulletType::RayLight) {
    build.time = 0;
  }
  const auto* builder = Vorn::Skill::BulletKinds::Find(asset->bulletType);
  if (builder == nullptr) return nullptr;
  std::shared_ptr<IBullet> bullet = (*builder)(build);
  if (!bullet) return nullptr;
  if (bullet->IsFinish()) {
    // Nothing to fly (no template, or its load failed or still runs): no lock marker, sound or
    // empty effect is left behind for it, and it releases whatever it took.
    bullet->Remove();
    return nullptr;
  }
  // The manager takes its share of the bullet before Init runs; the local pointer keeps it alive
  // for the steps below.
  AddBullet(bullet);
  bullet->Init();
  if (canPlaySound_) bullet->set_eventName(asset->hitSoundRef);
  if (auto* lockable = dynamic_cast<Vorn::Skill::ILockAble*>(bullet.get())) {
    GameObject* marker = asset->LockEffect();
    if (to != nullptr && marker != nullptr) lockable->SetLock(to, marker);
    // The empty effect is given only to shots aimed exactly at the unit's stored position, so the
    // ring shots of a circle volley go without it.
    if (GameObject* empty = asset->emptyEffect.get(); empty != nullptr && TargetPos == targetPos_)
      lockable->SetEmptyEffect(empty);
  }
  // A bullet without a transform still flies, but the caller gets null, so null does not prove
  // that nothing was fired.
  Transform* shown = bullet->transform();
  return shown != nullptr ? shown->gameObject() : nullptr;
}
