/*
 * Holds two separate lists, one of stains and one of death effects, in a single shared instance.
 * Add refuses a duplicate, speeds up the older neighbours and only then appends the new entry.
 */
#include "battle/BloodMgr.h"

#include <algorithm>
#include <stdexcept>

#include "battle/MonsterDie.h"
#include "battle/ParticleCtrl.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr const char* kTwice = "重复的血渍添加，请检查逻辑";
constexpr float kNearDeath = 2.0f;

template <class T>
bool Has(const std::vector<Engine::Ref<T>>& list, T* entry) {
  return std::find(list.begin(), list.end(), Engine::Ref<T>(entry)) != list.end();
}

float Between(const Engine::Component& a, const Engine::Component& b) {
  return Engine::Vector3::Distance(a.transform()->position(), b.transform()->position());
}

}  // namespace

BloodMgr& BloodMgr::Ins() {
  static BloodMgr ins;
  return ins;
}

void BloodMgr::Add(ParticleCtrl* stain) {
  if (Has(particleCtrls, stain)) throw std::runtime_error(kTwice);
  // Must come before the append: a listed newcomer would be at distance 0 from itself and speed
  // itself up.
  SetAccelerate(stain);
  particleCtrls.emplace_back(stain);
}

void BloodMgr::Add(MonsterDie* effect) {
  if (Has(monsterDieEffects, effect)) throw std::runtime_error(kTwice);
  SetMonsterDie(effect);
  monsterDieEffects.emplace_back(effect);
}

void BloodMgr::Remove(ParticleCtrl* stain) { std::erase(particleCtrls, Engine::Ref<ParticleCtrl>(stain)); }

void BloodMgr::Remove(MonsterDie* effect) { std::erase(monsterDieEffects, Engine::Ref<MonsterDie>(effect)); }

void BloodMgr::SetAccelerate(ParticleCtrl* stain) {
  // Walks a copy, so that an AddSpeed which leads to Remove cannot invalidate the loop. Entries
  // whose object is gone give null and are skipped.
  const auto older = particleCtrls;
  for (const auto& ref : older)
    if (auto* o = ref.get(); o && Between(*o, *stain) <= o->Distance) o->AddSpeed();
}

void BloodMgr::SetMonsterDie(MonsterDie* effect) {
  const auto older = monsterDieEffects;
  // The limit is inclusive: effects exactly 2 units apart still count as near.
  for (const auto& ref : older)
    if (auto* o = ref.get(); o && Between(*o, *effect) <= kNearDeath) o->AddSpeed();
}

void BloodMgr::Clear() {
  particleCtrls = {};
  monsterDieEffects = {};
}
