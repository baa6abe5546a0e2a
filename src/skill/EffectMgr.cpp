#include "skill/EffectMgr.h"

#include "assets/LoadMgr.h"
#include "core/GameConfig.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "skill/TransformUtility.h"

EffectMgr::EffectMgr() {
  TransformUtility::filterEffect = [this](Engine::GameObject* go, Engine::Vector3 pos) { return filterEffect(go, pos); };
}

EffectMgr& EffectMgr::Ins() {
  static EffectMgr* ins = new EffectMgr();
  return *ins;
}

void EffectMgr::Update(float dt) {
  for (std::size_t i = effectPlayItems.size(); i-- > 0;) {
    auto item = effectPlayItems[i];
    item->curTime += dt;
    if (item->curTime >= item->removeTime) {
      effectPlayItems.erase(effectPlayItems.begin() + static_cast<std::ptrdiff_t>(i));
      LoadMgr::Ins().Release(item->gameObject.get());
    }
  }
  for (std::size_t i = hitEffects.size(); i-- > 0;) {
    hitEffects[i].removeTime -= dt;
    if (!(hitEffects[i].removeTime > 0)) hitEffects.erase(hitEffects.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void EffectMgr::Destroy() {
  auto items = std::move(effectPlayItems);
  effectPlayItems = {};
  hitEffects = {};
  for (std::size_t i = items.size(); i-- > 0;) LoadMgr::Ins().Release(items[i]->gameObject.get());
}

bool EffectMgr::filterEffect(Engine::GameObject* go, Engine::Vector3 pos) {
  const float now = static_cast<float>(Engine::Time::realtimeSinceStartup());
  auto config = GameConfig::Ins();
  const float distance = config ? static_cast<float>(config->PosDistance) : 0.0f;
  const float window = config ? static_cast<float>(config->DeltaTime) : 0.0f;
  for (std::size_t i = hitEffects.size(); i-- > 0;) {
    const HitObject& hit = hitEffects[i];
    if (hit.removeTime > 0 && hit.entity.get() == go && Engine::Vector3::Distance(hit.position, pos) <= distance &&
        now - hit.bornTime <= window) {
      return false;
    }
  }
  // A missing template has no effect to measure; its record (remove time 0) filters nothing,
  // so the spawn helper goes on to give none instead of failing here.
  const float length = go && go->handle().alive() ? TransformUtility::GetEffectLength(go) : 0.0f;
  hitEffects.push_back({pos, now, length, go});
  return true;
}
