/*
 * Plays a death by scattering the bone pieces and then makes the object reusable. Awake resolves
 * the template's paths and records where the pieces rest, FlyToTarget prepares the object and
 * starts the Fly routine, and Fly ends by deactivating the object. OnDisable then restores the
 * pieces and the hidden objects.
 */
#include "battle/BoneFlyAnimation.h"

#include "engine/random/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {
const bool kRegistered = [] {
  using B = BoneFlyAnimation;
  Engine::ComponentRegistry::Register<B>("BoneFlyAnimation")
      .Field("boneRoots", [](B& b, const nlohmann::json& v) { b.boneRootsPath = v.get<std::string>(); })
      .Field("hideObjects",
             [](B& b, const nlohmann::json& v) { b.hideObjectPaths = v.get<std::vector<std::string>>(); });
  return true;
}();
}  // namespace

// The animator and the rest positions are left out on purpose of the copy: they belong to one
// object, and Awake fills them for the new one.
BoneFlyAnimation::BoneFlyAnimation(const BoneFlyAnimation& other)
    : Cloneable(other),
      boneRoots(other.boneRoots),
      hideObjects(other.hideObjects),
      boneRootsPath(other.boneRootsPath),
      hideObjectPaths(other.hideObjectPaths) {}

void BoneFlyAnimation::RemapReferences(const Engine::ObjectRemap& remap) {
  boneRoots = remap(boneRoots);
  for (auto& go : hideObjects) go = remap(go);
}

void BoneFlyAnimation::Awake() {
  // Paths are used only where no reference is set yet.
  if (!boneRootsPath.empty() && !boneRoots) boneRoots = transform()->Find(boneRootsPath);
  if (hideObjects.empty())
    for (const auto& path : hideObjectPaths)
      if (auto* t = transform()->Find(path)) hideObjects.emplace_back(t->gameObject());
  animator = GetComponent<Engine::Animator>();
  // Entry i belongs to child i of the root, so the order of the children must not change before
  // OnDisable.
  resetPosition.clear();
  if (auto* root = boneRoots.get())
    for (int i = 0; i < root->childCount(); ++i) resetPosition.push_back(root->GetChild(i)->localPosition());
}

void BoneFlyAnimation::FlyToTarget(Engine::Vector3 position, float time, std::function<void()> finish) {
  if (!boneRoots || !animator) return;
  if (!gameObject()->activeInHierarchy()) {
    if (finish) finish();
    return;
  }
  // A running animator could overwrite the positions that the tweens set.
  animator->set_enabled(false);
  for (const auto& go : hideObjects)
    if (auto* g = go.get()) g->SetActive(false);
  StartRoutine(Fly(position, time, std::move(finish)));
}

// The parameters are taken by value because the routine outlives the call that started it.
Engine::Routine BoneFlyAnimation::Fly(Engine::Vector3 position, float time, std::function<void()> finish) {
  Engine::Transform* root = boneRoots.get();
  for (int i = 0; root && i < root->childCount(); ++i) {
    Engine::Tweens::Move(root->GetChild(i), position, time)->SetEase(Engine::Ease::OutBounce);
    co_await Engine::WaitFrames{Engine::Random::Range(1, 3)};
    // The root may be destroyed during the wait, so it is fetched again and a null ends the loop.
    root = boneRoots.get();
  }
  // Counted from the last piece's start: with a time of 0.5 it waits 0.6 seconds, so that flight
  // can end first.
  co_await Engine::WaitForSeconds{time + 0.1f};
  if (auto* a = animator.get()) a->set_enabled(true);
  gameObject()->SetActive(false);
  // Called last, so the callback finds the object already deactivated.
  if (finish) finish();
}

void BoneFlyAnimation::OnDisable() {
  if (auto* root = boneRoots.get())
    for (int i = 0; i < root->childCount() && i < static_cast<int>(resetPosition.size()); ++i)
      root->GetChild(i)->set_localPosition(resetPosition[i]);
  for (const auto& go : hideObjects)
    if (auto* g = go.get()) g->SetActive(true);
}
