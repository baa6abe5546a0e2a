/*
 * Carries a tower from its first frame to its return to the pool. Start records the children's
 * rest state and builds the colour changers that selection and the born effect loop over; Remove
 * later writes those records back. Update places the badge, checks the target and then turns the
 * head, unless the group does the turning. set_Target, DoAttack, RemoveTarget and Update each
 * bring the watched target and the IK target in line with `target`, so code that changes it must
 * do the same.
 */
#include "battle/TowerProxy.h"

#include <algorithm>

#include "assets/LoadMgr.h"
#include "battle/TowerSyncAngle.h"
#include "core/DevicePerformanceUtil.h"
#include "core/SoundMgr.h"
#include "engine/animation/Animator.h"
#include "engine/app/Screen.h"
#include "engine/catalog/Catalog.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/DisplayObject.h"
#include "engine/ui/UIPackage.h"
#include "engine/ui/UIRoot.h"

using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

namespace {

const bool kRegistered = [] {
  // Head and Gun arrive as paths and are only stored here; Awake resolves them. oldHeadRot arrives
  // as Euler angles and is kept as a quaternion.
  Attachable::RegisterUnit<TowerProxy>("TowerProxy")
      .Field("Head", [](TowerProxy& t, const nlohmann::json& v) { t.headPath = v.get<std::string>(); })
      .Field("Gun", [](TowerProxy& t, const nlohmann::json& v) { t.gunPath = v.get<std::string>(); })
      .Field("rotSpeed", &TowerProxy::rotSpeed)
      .Field("color", &TowerProxy::color)
      .Field("oldHeadRot", [](TowerProxy& t, const nlohmann::json& v) { t.oldHeadRot = Quaternion::Euler(v.get<Vector3>()); });
  return true;
}();

// Gives null for a null transform as well as for one without IRemove, so Watch and Unwatch can be
// called with no target.
IRemove* RemoverOf(Transform* t) { return t ? t->gameObject()->GetComponent<IRemove>() : nullptr; }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The head's local pitch back to `pitch`, its local yaw and roll kept.
void SetPitch(Transform* t, float pitch) {
  Vector3 e = t->localEulerAngles();
  t->set_localEulerAngles({pitch, e.y, e.z});
}

}  // namespace

// Copies settings and references, not running state: records, colour changers, subscriptions,
// badge, shadow and target watch start empty. Head, Gun and Anchor still name the source's
// transforms until RemapReferences moves them to the copy's.
TowerProxy::TowerProxy(const TowerProxy& other)
    : Cloneable(other),
      Head(other.Head),
      Gun(other.Gun),
      bornMat(other.bornMat),
      color(other.color),
      rotSpeed(other.rotSpeed),
      Anchor(other.Anchor),
      mCamera(other.mCamera),
      oldHeadRot(other.oldHeadRot),
      headPath(other.headPath),
      gunPath(other.gunPath),
      fixStarOffset_(other.fixStarOffset_) {}

TowerProxy::~TowerProxy() = default;

void TowerProxy::RemapReferences(const Engine::ObjectRemap& remap) {
  Attachable::RemapReferences(remap);
  Head = remap(Head);
  Gun = remap(Gun);
  Anchor = remap(Anchor);
}

void TowerProxy::Awake() {
  // An empty path keeps the reference that is already set, such as one copied from another tower.
  if (!headPath.empty()) Head = transform()->Find(headPath);
  if (!gunPath.empty()) Gun = transform()->Find(gunPath);
  Attachable::Awake();
}

void TowerProxy::Start() {
  rotSpeed = 6;
  Transform* self = transform();
  const Quaternion keep = self->rotation();
  self->set_rotation(Quaternion::identity);
  if (auto* gun = Gun.get()) oldGunRot = gun->localEulerAngles();
  self->set_rotation(keep);

  defaultObjects.clear();
  for (Transform* child : gameObject()->GetComponentsInChildren<Transform>(true)) {
    // The tower's own transform is left out, so Remove restores the children without moving the
    // tower itself.
    if (child == self || child->name().find("Shadow") != std::string::npos) continue;
    defaultObjects.emplace_back(child, DefaultTransform{child->gameObject()->activeSelf(), child->localScale(),
                                                        child->localPosition(), child->localEulerAngles()});
  }

  BuildColorChanges();
  // set_Selected returns early on an unchanged value. Starting from true forces the false through,
  // so each changer gets its unselected colour written.
  isSelect = true;
  set_Selected(false);
  iK = GetComponent<Vorn::Skill::WeightIK>();

  if (DevicePerformanceUtil::curLevel == DevicePerformanceLevel::Low &&
      gameObject()->name().find("noneprefab") == std::string::npos) {
    shadow = Engine::Catalog::InstantiateAsync("Shadow", Vector3(1000, 1000, 1000), Quaternion::identity, self);
    // Loading can finish after the tower is gone, so the callback holds a Ref instead of `this`
    // and, in that case, releases the handle without touching the tower.
    const Engine::Ref<TowerProxy> tower(this);
    shadow.Completed([tower](Engine::AsyncOperationHandle<Engine::GameObject*> handle) {
      auto* result = handle.Result();
      if (!tower.alive()) {
        Engine::Catalog::Release(handle);
        return;
      }
      if (!result) return;
      result->transform()->SetParent(tower->transform());
      result->transform()->set_localPosition(Vector3::zero);
      result->transform()->set_localEulerAngles(Vector3::zero);
      result->transform()->set_localScale(Vector3::one);
    });
  }
}

void TowerProxy::BuildColorChanges() {
  // A filled list whose entries are all alive is kept. One dead entry, or an empty list, leads to
  // a new search from scratch.
  if (towerColorChanges && !towerColorChanges->empty() &&
      std::all_of(towerColorChanges->begin(), towerColorChanges->end(), [](const auto& c) { return c.alive(); }))
    return;
  towerColorChanges.emplace();
  auto take = [this](Engine::Renderer* renderer) {
    auto material = renderer->sharedMaterial();
    if (!material || !material->HasProperty("_DarkColor")) return;
    // A changer already on the object is reused, so building again does not stack a second one on
    // the same renderer.
    auto* change = renderer->GetComponent<TowerColorChange>();
    if (!change) change = renderer->gameObject()->AddComponent<TowerColorChange>();
    towerColorChanges->push_back(change);
  };
  for (auto* r : gameObject()->GetComponentsInChildren<Engine::MeshRenderer>()) take(r);
  for (auto* r : gameObject()->GetComponentsInChildren<Engine::SkinnedMeshRenderer>()) take(r);
}

void TowerProxy::Update() {
  PlaceFollowElement();

  Transform* t = target.get();
  if (t && t->gameObject()->activeInHierarchy()) {
    // Written before the head is turned below, so the aim uses this frame's position of a moving
    // target.
    set_TargetPos(t->position());
  } else {
    // A target that is gone or put away is dropped, and no longer watched.
    Unwatch(t);
    target = nullptr;
    if (auto* ik = iK.get()) ik->set_Target(nullptr);
  }

  Transform* head = Head.get();
  // In a synced group TowerSyncAngle writes the head rotation; turning here as well would make the
  // two compete.
  if (!autoRotate_ || !head || rotSpeed <= 0 || syncTowerAngle_) return;
  const Vector3 aim = TargetPos(), at = head->position();
  // Height is dropped so the head turns only about the vertical. A target straight above or below
  // gives a zero vector, which has no direction to look along, and the head stays as it is.
  const Vector3 d = Vector3(aim.x - at.x, 0, aim.z - at.z).normalized();
  if (d == Vector3::zero) return;
  const Quaternion q = Quaternion::LookRotation(d) * oldHeadRot;
  // Covers a share of the remaining angle: rotSpeed 6 and a 0.02 s frame give 0.12. A 0.25 s frame
  // would give 1.5, which is clamped to 1 so the head lands on the aim without passing it.
  head->set_rotation(Quaternion::Slerp(head->rotation(), q, Clamp01(rotSpeed * Engine::Time::deltaTime)));
}

void TowerProxy::PlaceFollowElement() {
  Engine::Camera* camera = mCamera.get();
  if (!camera || !followUI || followUI->isDisposed()) return;
  const Vector3 position = transform()->position();
  // Skips the projection while the tower stands still. OnDisable zeroes worldPos so that a tower
  // enabled again at its old place still gets its badge placed.
  if (position == worldPos) return;
  worldPos = position;
  const Vector3 s = camera->WorldToScreenPoint(position);
  // Screen y is flipped against the height before the conversion: at height 1080, a y of 200
  // becomes 880.
  const Engine::Vector2 p =
      Engine::UI::UIRoot::Ins().GlobalToLocal({s.x, static_cast<float>(Engine::Screen::height()) - s.y});
  const float w = static_cast<float>(Engine::Screen::width());
  // Pushes the badge 2% of its distance away from the middle: with width 1920 and p.x 460, the
  // shift is 500 * -0.02 = -10, giving 450.
  followUI->SetXY(p.x + (w * 0.5f - p.x) * -0.02f, p.y + static_cast<float>(fixStarOffset_));
}

void TowerProxy::Watch(Engine::Transform* value) {
  if (auto* remover = RemoverOf(value)) {
    // Removing the key before adding it leaves one subscription however often the same target is
    // set.
    remover->remove_OnRemove(this);
    const Engine::Ref<TowerProxy> tower(this);
    remover->add_OnRemove([tower] { if (auto* t = tower.get()) t->RemoveTarget(); }, this);
    watched_ = value;
  }
}

void TowerProxy::Unwatch(Engine::Transform* value) {
  if (auto* remover = RemoverOf(value)) remover->remove_OnRemove(this);
  if (watched_.get() == value) watched_ = nullptr;
}

void TowerProxy::set_Target(Engine::Transform* value) {
  // The same target is not unwatched here, since Watch renews its subscription anyway.
  if (Transform* earlier = watched_.get(); earlier && earlier != value) Unwatch(earlier);
  target = value;
  Watch(value);
  if (auto* ik = iK.get()) ik->set_Target(target.get());
}

void TowerProxy::RemoveTarget() {
  // Also reached from the target's own OnRemove, so this removes a handler while that event is
  // being raised.
  Unwatch(target.get());
  target = nullptr;
  if (auto* ik = iK.get()) ik->set_Target(nullptr);
}

float TowerProxy::DoAttack(const std::optional<std::string>& tl, float pass, float last, Engine::Transform* tran,
                           const std::optional<std::string>& eventName, float id, bool targetHasShield) {
  const float result = Attachable::DoAttack(tl, pass, last, tran, eventName, id, targetHasShield);
  // `target` is read after the base call, so a target changed there is passed to the IK and
  // watched, and the earlier one is let go.
  if (auto* ik = iK.get()) ik->set_Target(target.get());
  if (Transform* earlier = watched_.get(); earlier && earlier != target.get()) Unwatch(earlier);
  Watch(target.get());
  return result;
}

void TowerProxy::SetSkillAction(Vorn::Skill::SkillAction skillAction, const std::string& data, float value) {
  using Vorn::Skill::SkillAction;
  switch (skillAction) {
    case SkillAction::SyncAngle:
    case SkillAction::FreeAngle:
      if (auto* group = GetComponentInParent<TowerSyncAngle>(true))
        group->SetState(this, skillAction == SkillAction::SyncAngle);
      break;
    case SkillAction::ScriptEvent:
      scriptEvent_.Raise(data, value);
      break;
    case SkillAction::Born:
      // A value of 1 or more starts the born flash; anything lower takes the born material off.
      TiggerBorn(value >= 1, true);
      break;
    default:
      break;
  }
}

void TowerProxy::add_OnRemove(Handler handler, const void* key) { onRemove_.Add(key, std::move(handler)); }

void TowerProxy::remove_OnRemove(const void* key) { onRemove_.Remove(key); }

void TowerProxy::add_ScriptEvent(ScriptEventHandler handler, const void* key) {
  scriptEvent_.Add(key, std::move(handler));
}

void TowerProxy::remove_ScriptEvent(const void* key) { scriptEvent_.Remove(key); }

void TowerProxy::TurnTo(float angle) {
  Transform* head = Head.get();
  if (!head) return;
  const Quaternion q = Quaternion::AngleAxis(angle, Vector3::up) * oldHeadRot;
  // Read before the head is turned, because setting the world rotation below overwrites the local
  // pitch that SetPitch puts back.
  const float pitch = head->localEulerAngles().x;
  Transform* gun = Gun.get();
  Transform* aim = target.get();
  if (gun && aim) {
    // With a gun and a target the head takes the angle at once, and only the gun is eased.
    head->set_rotation(q);
    const Vector3 d = aim->position() - head->position();
    // Angle between the line to the target and its flat part: an offset of (3, 4, 0) gives about
    // 53 degrees.
    const float elevation = Vector3::Angle(d, Vector3(d.x, 0, d.z));
    SetPitch(head, pitch);
    const Vector3 g = gun->localEulerAngles();
    const float f = Clamp01(Engine::Time::deltaTime * rotSpeed);
    // Moves the gun by the share f of what is left: from 10 toward 30 with f 0.12 gives 12.4.
    gun->set_localEulerAngles({g.x + (elevation - g.x) * f, g.y, g.z});
    return;
  }
  head->set_rotation(Quaternion::Slerp(head->rotation(), q, Clamp01(Engine::Time::deltaTime * 10)));
  if (gun) SetPitch(head, pitch);
}

void TowerProxy::TiggerBorn(bool ret, bool withAni) {
  if (!bornMat) return;
  if (towerColorChanges)
    for (const auto& change : *towerColorChanges)
      if (auto* c = change.get(); c && c->enabled()) c->SetBorn(bornMat, color, ret, withAni);
  // The blob shadow is switched opposite to the born effect. While it is still loading there is no
  // result to switch.
  if (shadow.IsValid())
    if (auto* s = shadow.Result()) s->SetActive(!ret);
}

void TowerProxy::set_Selected(bool value) {
  // Before the colour changers exist the call is dropped and isSelect keeps its value, so the flag
  // does not claim a shade that was never written.
  if (value == isSelect || !towerColorChanges) return;
  for (const auto& change : *towerColorChanges)
    if (auto* c = change.get()) c->set_Selected(value);
  isSelect = value;
}

void TowerProxy::OnHit(Engine::GameObject* go) {
  --star_;
  // With star_ at 2, the first hit leaves 1 and spawns nothing; the second leaves 0 and places the
  // object.
  if (star_ > 0 || !go) return;
  Engine::Object::Instantiate(go, transform()->position(), transform()->rotation());
}

void TowerProxy::RaiseOnRemove() {
  onRemove_.RaiseAndClear();
}

void TowerProxy::CallOnRemove() { RaiseOnRemove(); }

void TowerProxy::Remove() {
  // Raised first, so subscribers run while the targets, the group and the child transforms are
  // still untouched.
  RaiseOnRemove();
  ClearTargets();
  if (auto* group = GetComponentInParent<TowerSyncAngle>(true)) group->SetState(this, false);
  for (const auto& [child, record] : defaultObjects)
    if (auto* t = child.get()) record.Reset(t);
  ResetParameter();
}

void TowerProxy::OnDisable() {
  SoundMgr::Ins().ClearSound(gameObject()->GetInstanceID());
  // The tower is straightened before the head, whose world rotation is set next; in the other
  // order this line would turn the head away from its rest rotation.
  transform()->set_rotation(Quaternion::identity);
  if (auto* head = Head.get()) head->set_rotation(oldHeadRot);
  set_Target(nullptr);
  worldPos = Vector3::zero;
  if (followUI && !followUI->isDisposed() && followUI->displayObject()) followUI->visible = false;
  // With ret false this goes through Add, which also stops a flash still running on the renderer.
  TiggerBorn(false, true);
}

void TowerProxy::OnDestroy() {
  if (followUI) followUI->Dispose();
  followUI.reset();
  defaultObjects.clear();
  if (shadow.IsValid()) Engine::Catalog::Release(shadow);
  Attachable::OnDestroy();
}

void TowerProxy::PlayTimeLine(const std::string& tl) {
  auto* player = TimelinePlayer();
  if (tl.empty() || !player) return;
  if (auto* asset = LoadMgr::Ins().LoadAsset<Engine::TimelineAsset>(tl))
    player->Play(asset, Engine::DirectorWrapMode::None);
}

void TowerProxy::StopTimeLine() {
  if (auto* player = TimelinePlayer()) player->Stop();
}

void TowerProxy::ClearChildren(const Muzzles& muzzles) {
  if (!gameObject()) return;
  for (const auto& muzzle : muzzles) {
    Transform* m = muzzle.get();
    if (!m) continue;
    // Counts down because detaching a child shortens the list; counting up would skip every second
    // one.
    for (int i = m->childCount() - 1; i >= 0; --i) {
      Transform* child = m->GetChild(i);
      child->SetParent(nullptr);
      LoadMgr::Ins().Release(child->gameObject());
    }
  }
}

TowerProxy* TowerProxy::Clone() {
  Engine::GameObject* copy =
      LoadMgr::Ins().LoadInPool(gameObject()->name(), transform()->position(), transform()->rotation());
  if (!copy) return nullptr;
  // The world scale is used because the copy is not placed under this tower's parent here, so
  // scaling from that parent would otherwise be lost.
  copy->transform()->set_localScale(transform()->lossyScale());
  auto* t = copy->GetComponent<TowerProxy>();
  if (!t) return nullptr;
  if (followUI && !followUI->isDisposed()) {
    // A copy from the pool can still hold objects under its muzzles, so both sets are emptied.
    t->ClearChildren(t->bullets);
    t->ClearChildren(t->lvUpBullets);
    auto element = std::dynamic_pointer_cast<Engine::UI::UIComponent>(
        Engine::UI::UIPackage::CreateObjectFromURL(followUI->resourceURL));
    if (element) {
      // The ghost's badge takes no touches, and below it is set to the same "lv" page as this
      // tower's badge.
      element->touchable = false;
      if (auto* parent = followUI->parent()) parent->AddChild(element);
      if (auto mine = followUI->GetController("lv"))
        if (auto theirs = element->GetController("lv")) theirs->SetSelectedIndex(mine->selectedIndex());
    }
    t->followUI = element;
  }
  Engine::Animator* mine = animator();
  if (mine && mine->hasController()) {
    const Engine::Ref<TowerProxy> ghost(t);
    // The lambda captures nothing and takes its Refs as parameters, which the coroutine keeps
    // across the wait; captures would die with the temporary lambda. Either side may be gone a
    // frame later, so both are checked again.
    StartRoutine([](Engine::Ref<Engine::Animator> from, Engine::Ref<TowerProxy> to) -> Engine::Routine {
      co_await Engine::NextFrame{};
      Engine::Animator* source = from.get();
      Engine::Animator* copyAnimator = to ? to->animator() : nullptr;
      if (!source || !copyAnimator || !copyAnimator->hasController()) co_return;
      using Type = Engine::AnimatorControllerParameterType;
      // Bool, int and float values are copied; parameters of other types, such as triggers, are
      // passed over.
      for (const auto& p : source->parameters()) {
        if (p.type == Type::Bool) copyAnimator->SetBool(p.name, source->GetBool(p.name));
        else if (p.type == Type::Int) copyAnimator->SetInteger(p.name, source->GetInteger(p.name));
        else if (p.type == Type::Float) copyAnimator->SetFloat(p.name, source->GetFloat(p.name));
      }
    }(mine, ghost));
  }
  return t;
}

float TowerProxy::GetOffsetX(float, Engine::Vector2 barPos) const {
  // The same 2% as in PlaceFollowElement with the sign reversed: width 1920 and a bar at 460 give
  // 10.
  return (static_cast<float>(Engine::Screen::width()) * 0.5f - barPos.x) * 0.02f;
}
