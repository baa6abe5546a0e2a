/*
 * Keeps a pooled line stretched between two moving ends and cuts its ties to units when it is
 * disabled. Each update moves the object onto the source and then aims it at the target; PointAt
 * turns the end point into a length, a facing and an impact marker position. The bind methods
 * subscribe handlers on units under keys that are addresses inside this object. OnDisable takes
 * those handlers off again, so it needs the end references and the list of bound units still in
 * place.
 */
#include "skill/FxBeam.h"

#include <algorithm>
#include <cmath>

#include "engine/random/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/AutoRemoveEffect.h"
#include "skill/BeamMgr.h"
#include "skill/EffectDistance.h"
#include "skill/IRemove.h"
#include "skill/TransformUtility.h"

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;

namespace {
IRemove* RemovalOf(const Transform* t) { return t != nullptr ? t->gameObject()->GetComponent<IRemove>() : nullptr; }
IRemove* RemovalOf(const GameObject* go) { return go != nullptr ? go->GetComponent<IRemove>() : nullptr; }
}  // namespace

// The keys are not copied: they are addresses within each object, so a copy's subscriptions cannot
// collide with the original's. The marker references copied here still point at the original's
// children until RemapReferences translates them.
FxBeam::FxBeam(const FxBeam& other)
    : Cloneable(other),
      UVTime(other.UVTime),
      MaxBeamLength(other.MaxBeamLength),
      rayImpact(other.rayImpact),
      rayMuzzle(other.rayMuzzle),
      beamLength(other.beamLength),
      srcID(other.srcID),
      targetID(other.targetID),
      fixY(other.fixY),
      srcFixY(other.srcFixY),
      AnimateUV(other.AnimateUV),
      overrideWidth(other.overrideWidth),
      MaxWidth(other.MaxWidth),
      MinWidth(other.MinWidth),
      rayImpactPath(other.rayImpactPath),
      rayMuzzlePath(other.rayMuzzlePath),
      animateUVTime(other.animateUVTime) {}

void FxBeam::Awake() {
  initialBeamOffset = Engine::Random::Range(0.0f, 5.0f);
  lineRenderer = GetComponent<Engine::LineRenderer>();
  block = Engine::MaterialPropertyBlock();
  // Has to follow the renderer lookup, since without a renderer it does nothing.
  ResetCrude();
  if (auto* line = lineRenderer.get()) {
    static const Engine::ShaderPropertyId baseMapST("_BaseMap_ST");
    if (auto material = line->sharedMaterial()) _BaseMap_ST = material->GetVector(baseMapST);
  }
  effectDistance = GetComponent<EffectDistance>();
  // A marker already set, for example by cloning, is kept; the path is only searched when there is
  // none.
  if (!rayImpact && !rayImpactPath.empty()) rayImpact = transform()->Find(rayImpactPath);
  if (!rayMuzzle && !rayMuzzlePath.empty()) rayMuzzle = transform()->Find(rayMuzzlePath);
}

void FxBeam::OnEnable() { ResetCrude(); }

void FxBeam::Update() {
  // The source goes first because aiming measures length and direction from the line object's own
  // position; the other way round the line would be aimed from last frame's start.
  if (Transform* s = src.get(); s != nullptr && s->gameObject()->activeInHierarchy()) SetPosition(transform(), s->position());
  if (Transform* t = target.get(); t != nullptr && t->gameObject()->activeInHierarchy()) SetTarget(t->position());
  // A marker that has ended (back in its pool) is no longer this line's.
  if (hitMarker_ && HitMarker() == nullptr) SetHitMarker(nullptr, nullptr);
}

// Takes off all four keys whatever was bound, which is harmless because removing an absent key
// does nothing. One removal per key is enough only as long as the bind methods remove before they
// add.
void FxBeam::Unbind(Transform* t) {
  if (IRemove* remove = RemovalOf(t)) {
    remove->remove_OnRemove(TargetKey());
    remove->remove_OnRemove(SrcKey());
    remove->remove_OnRemove(LineKey());
    remove->remove_OnRemove(MarkerKey());
  }
}

void FxBeam::OnDisable() {
  lastLeng_ = 0;
  Unbind(target.get());
  Unbind(src.get());
  // When the source is a muzzle, the subscription sits on the firing unit held in bindSrc, so that
  // object is unbound as well.
  if (GameObject* bound = bindSrc.get(); bound != nullptr && bound->transform() != src.get()) Unbind(bound->transform());
  for (auto& unit : lineBound_)
    if (GameObject* go = unit.get()) Unbind(go->transform());
  lineBound_.clear();
  SetHitMarker(nullptr, nullptr);
  bindSrc = nullptr;
  src = nullptr;
  target = nullptr;
  fixY = 0;
}

void FxBeam::set_Src(Transform* value) {
  src = value;
  if (value != nullptr) SetPosition(transform(), value->position());
}

void FxBeam::set_Target(Transform* value) {
  target = value;
  if (value != nullptr) SetTarget(value->position());
}

void FxBeam::PointAt(Vector3 e) {
  Transform* self = transform();
  beamLength = Vector3::Distance(self->position(), e);
  if (auto* line = lineRenderer.get()) line->SetPosition(1, {0, 0, beamLength});
  self->LookAt(e);
  // Uses forward, so it must come after LookAt. With the end point 5 away, point 1 lies at z = 5
  // and the marker at 4.9.
  if (Transform* impact = rayImpact.get()) impact->set_position(e - self->forward() * 0.1f);
}

void FxBeam::SetTarget(Vector3 pos) {
  PointAt(pos + Vector3(0, fixY, 0));
  Transform* self = transform();
  if (Transform* muzzle = rayMuzzle.get()) muzzle->set_position(self->position() + self->forward() * 0.1f);
  // Compared with the last reported length, not last frame's, so slow changes add up: after 5.00,
  // a length of 5.03 is skipped and 5.06 is reported. OnDisable resets the record to 0, so a
  // reused line reports its first length afresh.
  if (std::fabs(beamLength - lastLeng_) >= 0.05f) {
    lastLeng_ = beamLength;
    if (auto* follower = effectDistance.get(); follower != nullptr && gameObject()->activeInHierarchy())
      follower->OnDistance(beamLength);
  }
}

// Reverses PointAt by adding back the 0.1 gap and taking off fixY. The result matches the position
// passed in only while the line's facing and fixY are unchanged since then.
Vector3 FxBeam::TargetPos() const {
  const Transform* self = transform();
  if (const Transform* impact = rayImpact.get())
    return impact->position() + self->forward() * 0.1f - Vector3(0, fixY, 0);
  return self->position();
}

void FxBeam::set_TargetPos(Vector3 value) {
  // Lets the line be pointed even before Awake has found the renderer.
  if (!lineRenderer) lineRenderer = GetComponent<Engine::LineRenderer>();
  PointAt(value + Vector3(0, fixY, 0));
}

void FxBeam::set_SrcPos(Vector3 value) { SetPosition(transform(), value); }

void FxBeam::SetPosition(Transform* tran, Vector3 pos) { tran->set_position(pos + Vector3(0, srcFixY, 0)); }

void FxBeam::BindRemoveTarget(GameObject* go) {
  IRemove* remove = RemovalOf(go);
  if (remove == nullptr) return;
  remove->remove_OnRemove(TargetKey());
  // The handler holds a reference and looks the line up when it runs, so it does nothing once the
  // line object is gone.
  remove->add_OnRemove([line = Engine::Ref<FxBeam>(this)] { if (FxBeam* l = line.get()) l->OnRemoveTarget(); }, TargetKey());
}

void FxBeam::BindRemoveSrc(GameObject* go) {
  bindSrc = go;
  IRemove* remove = RemovalOf(go);
  if (remove == nullptr) return;
  remove->remove_OnRemove(SrcKey());
  remove->add_OnRemove([line = Engine::Ref<FxBeam>(this)] { if (FxBeam* l = line.get()) l->OnRemoveSrc(); }, SrcKey());
}

void FxBeam::OnRemoveTarget() {
  Transform* t = target.get();
  if (t == nullptr) return;
  // This runs from inside the unit's own notification, so an IRemove implementation must tolerate
  // its handlers changing during the call.
  if (IRemove* remove = RemovalOf(t)) remove->remove_OnRemove(TargetKey());
  target = nullptr;
}

void FxBeam::OnRemoveSrc() {
  IRemove* remove = RemovalOf(src.get());
  // A source without IRemove, such as a muzzle, leaves the subscription to be found on bindSrc.
  if (remove == nullptr) remove = RemovalOf(bindSrc.get());
  if (remove != nullptr) remove->remove_OnRemove(SrcKey());
  src = nullptr;
}

void FxBeam::OnRemove() { BeamMgr::Ins().Remove(srcID, targetID); }

// Call SetHitMarker first: the marker's handler is subscribed only if a live marker is already set
// at this point.
void FxBeam::BindRemoveLine(GameObject* go) {
  IRemove* remove = RemovalOf(go);
  if (remove == nullptr) return;
  const Engine::Ref<FxBeam> line(this);
  remove->remove_OnRemove(MarkerKey());
  remove->remove_OnRemove(LineKey());
  // The marker's handler first: the line's own takes the line (and its marker record) away.
  if (HitMarker() != nullptr) {
    remove->add_OnRemove(
        [line] {
          FxBeam* l = line.get();
          // Checked again when the unit leaves, since the marker may have ended or been reused
          // after the binding.
          GameObject* marker = l != nullptr ? l->HitMarker() : nullptr;
          if (marker == nullptr) return;
          l->SetHitMarker(nullptr, nullptr);
          TransformUtility::Remove(marker);
        },
        MarkerKey());
  }
  remove->add_OnRemove([line] { if (FxBeam* l = line.get()) l->OnRemove(); }, LineKey());
  // A unit bound twice is listed twice, which only makes OnDisable unbind it twice.
  lineBound_.emplace_back(go);
}

void FxBeam::SetHitMarker(GameObject* marker, Transform* follows) {
  hitMarker_ = marker;
  markerFollows_ = follows;
}

GameObject* FxBeam::HitMarker() const {
  GameObject* marker = hitMarker_.get();
  if (marker == nullptr || !marker->activeInHierarchy()) return nullptr;
  const auto* remover = marker->GetComponent<AutoRemoveEffect>();
  return remover != nullptr && remover->target.get() == markerFollows_.get() ? marker : nullptr;
}

void FxBeam::ResetCrude() {
  auto* line = lineRenderer.get();
  if (line == nullptr || !overrideWidth) return;
  line->set_startWidth(MinWidth);
  line->set_endWidth(MinWidth);
  curWidth_ = 0;
}

void FxBeam::AddCrude(float crude) {
  if (!overrideWidth) return;
  curWidth_ = std::clamp(curWidth_ + crude, 0.0f, 1.0f);
  // With widths 0.04 to 0.25 and curWidth_ at 0.5, the line is 0.04 + 0.21 * 0.5 = 0.145 wide.
  const float width = MinWidth + (MaxWidth - MinWidth) * curWidth_;
  if (auto* line = lineRenderer.get()) {
    line->set_startWidth(width);
    line->set_endWidth(width);
  }
}

// Ends, hit marker and bound units are not translated, because the copy constructor leaves them
// empty.
void FxBeam::RemapReferences(const Engine::ObjectRemap& remap) {
  rayImpact = remap(rayImpact);
  rayMuzzle = remap(rayMuzzle);
  lineRenderer = remap(lineRenderer);
  effectDistance = remap(effectDistance);
}

namespace {
const bool kRegistered = [] {
  Engine::ComponentRegistry::Register<FxBeam>("FxBeam")
      .Field("fixY", &FxBeam::fixY)
      .Field("srcFixY", &FxBeam::srcFixY)
      .Field("UVTime", &FxBeam::UVTime)
      .Field("MaxBeamLength", &FxBeam::MaxBeamLength)
      .Field("AnimateUV", &FxBeam::AnimateUV)
      .Field("overrideWidth", &FxBeam::overrideWidth)
      .Field("MaxWidth", &FxBeam::MaxWidth)
      .Field("MinWidth", &FxBeam::MinWidth)
      .Field("rayImpact", &FxBeam::rayImpactPath)
      .Field("rayMuzzle", &FxBeam::rayMuzzlePath);
  return true;
}();
}  // namespace
