/*
 * Sends each request for a change of looks to the controller if Awake found one, and otherwise to
 * the animator, the monster's own property block or the renderers' material lists. Awake gathers
 * the controller, the original children and the renderers that the other methods rely on, so it
 * has to run first. Remove returns the monster to its starting shape and notifies its listeners,
 * while OnDisable ends its sounds and drops its aim.
 */
#include "battle/MonsterProxy.h"

#include <algorithm>

#include "core/SoundMgr.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "skill/EventPlayableBehaviour.h"

using Engine::Vector3;
using Engine::Vector4;

namespace {

const bool kRegistered = [] {
  Attachable::RegisterUnit<MonsterProxy>("MonsterProxy");
  // Event clips of skill timelines play monster animations on monsters.
  Vorn::Skill::EventPlayableBehaviour::playMonsterAnimation = [](Attachable& unit, MonsterAni ani) {
    // Returning false tells the caller that the unit is no monster and nothing was played.
    auto* monster = dynamic_cast<MonsterProxy*>(&unit);
    if (!monster) return false;
    monster->Play(ani);
    return true;
  };
  return true;
}();

}  // namespace

// The materials are shared with the source, not duplicated. onFinish, the OnRemove listeners and
// the lists built in Awake are not passed on.
MonsterProxy::MonsterProxy(const MonsterProxy& other)
    : Cloneable(other), boxCollider(other.boxCollider), srcMat(other.srcMat), flashMat(other.flashMat) {}

void MonsterProxy::RemapReferences(const Engine::ObjectRemap& remap) {
  Attachable::RemapReferences(remap);
  boxCollider = remap(boxCollider);
}

void MonsterProxy::Awake() {
  Attachable::Awake();
  controller = GetComponent<MaterialPropertyBlockController>();
  if (!boxCollider) {
    boxCollider = GetComponent<Engine::BoxCollider>();
    // Applies to a collider found here; one assigned beforehand keeps its own trigger setting.
    if (auto* box = boxCollider.get()) box->isTrigger = true;
  }
  recordedChildren_.clear();
  for (int i = 0; i < transform()->childCount(); ++i) recordedChildren_.emplace_back(transform()->GetChild(i));
  // With neither an animator nor a controller there is no block, and SyncPlane and ChangeColor do
  // nothing.
  if (animator()) {
    _materialPropertyBlock.emplace();
    renderers.clear();
    for (auto* r : gameObject()->GetComponentsInChildren<Engine::Renderer>()) renderers.emplace_back(r);
  }
}

Vector3 MonsterProxy::Size() {
  // Covers a call that comes before Awake has filled boxCollider. Without any box the size is
  // zero.
  if (!boxCollider) boxCollider = GetComponent<Engine::BoxCollider>();
  auto* box = boxCollider.get();
  return box ? box->size() : Vector3::zero;
}

bool MonsterProxy::CheckHit(const Engine::Ray& ray) {
  auto* box = boxCollider.get();
  Engine::RaycastHit hit;
  return box && box->Raycast(ray, hit, 100);
}

// Call it after each change to the block, and only when the block exists, since it is dereferenced
// unchecked. Tint and shadow plane share the one block, so setting either keeps the other.
void MonsterProxy::HandOwnBlock() {
  for (const auto& r : renderers)
    if (auto* renderer = r.get()) renderer->SetPropertyBlock(*_materialPropertyBlock);
}

void MonsterProxy::SyncPlane(Vector3 n) {
  const Vector3 p = transform()->position();
  // The fourth component is the dot product of normal and position, the plane's offset along n:
  // normal (0, 1, 0) at position (3, 2, 5) gives 2.
  const Vector4 plane(n.x, n.y, n.z, n.x * p.x + n.y * p.y + n.z * p.z);
  const Vector4 world(p.x, p.y, p.z, 0);
  if (auto* c = controller.get()) {
    c->SetVector("_WorldPos", world);
    c->SetVector("_ShadowPlane", plane);
    c->Apply();
  } else if (_materialPropertyBlock) {
    _materialPropertyBlock->SetVector("_WorldPos", world);
    _materialPropertyBlock->SetVector("_ShadowPlane", plane);
    HandOwnBlock();
  }
}

void MonsterProxy::Play(MonsterAni type, bool loop, Vector3 point, float r) {
  if (auto* c = controller.get()) {
    std::function<void()> finish;
    // The controller gets the callback as it is now; the animator road reads onFinish when the
    // animation ends, so a later change counts there. loop, point and r matter to the controller
    // alone.
    if (onFinish) finish = [cb = onFinish] { cb(); };
    c->Play(type, std::move(finish), loop, point, r);
    return;
  }
  // Without this the earlier routine would still wake up and report the end of an animation that
  // has been replaced.
  StopRoutine(playing_);
  playing_ = StartRoutine(PlayWithAnimator(type));
}

Engine::Routine MonsterProxy::PlayWithAnimator(MonsterAni type) {
  Engine::Animator* a = animator();
  // Without an animator the routine ends here and onFinish is not called.
  if (!a) co_return;
  a->set_enabled(true);
  a->SetInteger("State", static_cast<int>(type));
  // The animator needs a frame to act on "State"; read at once, the length would be that of the
  // previous state. The animator is fetched again afterwards because it may be gone by then, in
  // which case the wait is 0.
  co_await Engine::NextFrame{};
  a = animator();
  co_await Engine::WaitForSeconds{a ? a->GetCurrentAnimatorStateInfo(0).length : 0.0f};
  if (onFinish) onFinish();
}

void MonsterProxy::ChangeColor(Engine::Color32 color) {
  const Engine::Color c = color;
  if (auto* controllerPtr = controller.get()) {
    controllerPtr->SetColor("_BaseColor", c);
    controllerPtr->Apply();
  } else if (_materialPropertyBlock) {
    _materialPropertyBlock->SetColor("_BaseColor", c);
    HandOwnBlock();
  }
}

// The controller passes the number on as it is, while the material road treats it as a switch at
// 1: 0.5 reaches the shader as 0.5 but counts as off for the material lists.
void MonsterProxy::Virtualization(float enable) {
  if (auto* c = controller.get()) {
    c->SetFloat("_UsedRimLight", enable);
    c->Apply();
    return;
  }
  if (!flashMat || !srcMat) return;
  for (const auto& ref : renderers) {
    auto* renderer = ref.get();
    if (!renderer) continue;
    auto list = renderer->sharedMaterials();
    if (list.size() < 2) continue;
    // Keeps repeated calls from stacking flashMat. Renderers with fewer than two materials were
    // skipped above.
    const bool has = std::find(list.begin(), list.end(), flashMat) != list.end();
    if (enable >= 1 && !has) {
      list.push_back(flashMat);
      renderer->set_sharedMaterials(std::move(list));
    } else if (enable < 1 && has) {
      // Relies on flashMat being last, where push_back put it; a material appended after it would
      // be removed in its place.
      list.pop_back();
      renderer->set_sharedMaterials(std::move(list));
    }
  }
}

void MonsterProxy::Stop() {
  if (auto* c = controller.get()) c->set_enabled(false);
  if (auto* a = animator()) a->set_enabled(false);
}

void MonsterProxy::set_Pause(bool value) {
  if (auto* c = controller.get()) c->set_enabled(!value);
  if (auto* a = animator()) a->set_enabled(!value);
}

void MonsterProxy::Remove() {
  Engine::Transform* self = transform();
  // Runs backward because detaching shifts the later children down: going forward, removing child
  // 1 would move child 2 into its slot and skip it.
  for (int i = self->childCount() - 1; i >= 0; --i) {
    Engine::Transform* child = self->GetChild(i);
    if (std::find(recordedChildren_.begin(), recordedChildren_.end(), Engine::Ref<Engine::Transform>(child)) ==
        recordedChildren_.end())
      child->SetParent(nullptr);
  }
  // Listeners are told before the monster's own targets are cleared, and the list is emptied so
  // that the next life starts without them.
  onRemove_.RaiseAndClear();
  ClearTargets();
  ResetParameter();
}

// The key is what remove_OnRemove later uses to find the handler.
void MonsterProxy::add_OnRemove(Handler handler, const void* key) { onRemove_.Add(key, std::move(handler)); }

void MonsterProxy::remove_OnRemove(const void* key) { onRemove_.Remove(key); }

void MonsterProxy::OnDisable() {
  SoundMgr::Ins().ClearSound(gameObject()->GetInstanceID());
  Attachable::set_Target(nullptr);
}

void MonsterProxy::OnDestroy() {
  recordedChildren_.clear();
  Attachable::OnDestroy();
}
