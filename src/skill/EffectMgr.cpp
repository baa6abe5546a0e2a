/*
 * Spawns pooled effects by name and gives the timed ones back when their countdown ends. Play runs
 * an EffectEnd spawn through filterEffect, which checks and extends hitEffects, then puts each
 * effect with a positive lifetime into effectPlayItems. Update must run every frame, since it ages
 * both lists and is what releases expired effects.
 */
#include "skill/EffectMgr.h"

#include "assets/LoadMgr.h"
#include "core/GameConfig.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "skill/TransformUtility.h"

namespace {

// Without a configuration the distance is 0, so only a hit at the very same position can count as
// a duplicate.
float DuplicateDistance() {
  auto config = GameConfig::Ins();
  return config ? static_cast<float>(config->PosDistance) : 0.0f;
}

float DuplicateWindow() {
  auto config = GameConfig::Ins();
  return config ? static_cast<float>(config->DeltaTime) : 0.0f;
}

// The effect and its children on the layer; a branch already on it is left as it is.
void SetLayerDeep(Engine::Transform* t, int layer) {
  Engine::GameObject* go = t->gameObject();
  if (go->layer() == layer) return;
  go->set_layer(layer);
  for (int i = 0; i < t->childCount(); ++i) SetLayerDeep(t->GetChild(i), layer);
}

// NaN is the only value that differs from itself.
bool HasNaN(Engine::Vector3 v) { return v.x != v.x || v.y != v.y || v.z != v.z; }

}  // namespace

// All conditions must hold for a refusal. With a distance of 1 and a window of 0.2, the same
// template 0.5 units away and 0.1 seconds later is refused, but 0.3 seconds later it is allowed.
bool HitObject::CanCreate(Engine::GameObject* go, Engine::Vector3 pos, float time) const {
  const bool duplicate = removeTime > 0 && entity.get() == go && go != nullptr &&
                         Engine::Vector3::Distance(position, pos) <= DuplicateDistance() &&
                         time - bornTime <= DuplicateWindow();
  return !duplicate;
}

// The filter captures this manager by raw pointer, so the manager must live as long as the filter
// stays installed.
EffectMgr::EffectMgr() {
  TransformUtility::filterEffect = [this](Engine::GameObject* go, Engine::Vector3 pos) { return filterEffect(go, pos); };
}

EffectMgr& EffectMgr::Ins() {
  // Never deleted, which keeps the installed filter's pointer valid until the program ends.
  static EffectMgr* ins = new EffectMgr();
  return *ins;
}

Engine::GameObject* EffectMgr::Play(const std::optional<std::string>& entity, Engine::Vector3 pos,
                                    Engine::Quaternion rotation, EffectEndBy endBy, float removeTime, int layer) {
  if (!entity || entity->empty() || HasNaN(pos)) return nullptr;
  auto& loader = LoadMgr::Ins();
  Engine::GameObject* prefab = loader.LoadGameObject(*entity);
  if (prefab == nullptr) return nullptr;
  // The filter is given the template, not the pooled copy, so that repeated spawns of one effect
  // compare as equal.
  if (endBy == EffectEndBy::EffectEnd && !filterEffect(prefab, pos)) return nullptr;
  Engine::GameObject* go = loader.LoadInPool(prefab, pos, rotation);
  if (go == nullptr) return nullptr;
  if (layer > 0) SetLayerDeep(go->transform(), layer);
  // The effect's own length replaces whatever removeTime the caller passed.
  if (endBy == EffectEndBy::EffectEnd) removeTime = TransformUtility::GetEffectLength(go);
  auto item = std::make_shared<EffectPlayItem>();
  item->removeTime = removeTime;
  item->entity = *entity;
  go->transform()->set_localScale(Engine::Vector3::one);
  item->gameObject = go;
  // No streak from where the pooled object was last.
  TransformUtility::ResetTrail(go, false);
  go->SetActive(true);
  if (pos != EmptyPos) TransformUtility::ResetTrail(go, true);
  // An effect without a positive lifetime is not tracked: Find, Reset and Remove do not know it,
  // and neither Update nor Clear gives it back. Its holder has to call Release.
  if (removeTime > 0) effectPlayItems.push_back(std::move(item));
  return go;
}

bool EffectMgr::Remove(Engine::GameObject* go) {
  for (std::size_t i = effectPlayItems.size(); i-- > 0;) {
    if (effectPlayItems[i]->gameObject == go) {
      effectPlayItems.erase(effectPlayItems.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}

void EffectMgr::Release(Engine::GameObject* go) { LoadMgr::Ins().Release(go); }

std::shared_ptr<EffectPlayItem> EffectMgr::Find(Engine::GameObject* go) const {
  for (const auto& item : effectPlayItems)
    if (item->gameObject == go) return item;
  return nullptr;
}

bool EffectMgr::Reset(Engine::GameObject* go) {
  auto item = Find(go);
  if (!item) return false;
  item->curTime = 0;
  return true;
}

void EffectMgr::Update(float dt) {
  // Walking backwards lets an entry be erased without skipping the one that moves into its place.
  for (std::size_t i = effectPlayItems.size(); i-- > 0;) {
    // This copy of the shared pointer keeps the item alive after the erase, for the Release below.
    auto item = effectPlayItems[i];
    item->curTime += dt;
    // An item whose time has just run out is released too: removeTime 2 ends at curTime 2. The
    // negated test also ends an item whose times are NaN.
    if (!(item->removeTime > item->curTime)) {
      effectPlayItems.erase(effectPlayItems.begin() + static_cast<std::ptrdiff_t>(i));
      Release(item->gameObject.get());
    }
  }
  for (std::size_t i = hitEffects.size(); i-- > 0;) {
    hitEffects[i].removeTime -= dt;
    if (!(hitEffects[i].removeTime > 0)) hitEffects.erase(hitEffects.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void EffectMgr::Clear() {
  // The lists are emptied before anything is released, so code that runs during Release sees a
  // manager that tracks nothing.
  auto items = std::move(effectPlayItems);
  effectPlayItems = {};
  hitEffects = {};
  for (std::size_t i = items.size(); i-- > 0;) Release(items[i]->gameObject.get());
}

// The age test uses real time, while a record's remaining life counts down with the dt given to
// Update. A record therefore stops filtering at whichever limit comes first.
bool EffectMgr::filterEffect(Engine::GameObject* go, Engine::Vector3 pos) {
  const float now = static_cast<float>(Engine::Time::realtimeSinceStartup());
  for (std::size_t i = hitEffects.size(); i-- > 0;)
    if (!hitEffects[i].CanCreate(go, pos, now)) return false;
  // A missing template has no effect to measure; its record (remove time 0) filters nothing,
  // so the spawn helper goes on to give none instead of failing here.
  const float length = go && go->handle().alive() ? TransformUtility::GetEffectLength(go) : 0.0f;
  hitEffects.push_back({pos, now, length, go});
  return true;
}
