#pragma once
// The living death effects and blood stains. Each new one speeds up the older ones close to
// it, so crowded corpses and stains clear away faster: death effects within 2 units, stains
// within the older stain's own Distance. Registering one twice is a fault of the caller.
// Main thread.
#include <vector>

#include "engine/scene/Ref.h"

class MonsterDie;
class ParticleCtrl;

class BloodMgr {
 public:
  static BloodMgr& Ins();

  // Both throw "重复的血渍添加，请检查逻辑" for an entry that is registered already.
  void Add(ParticleCtrl* stain);
  void Add(MonsterDie* effect);
  void Remove(ParticleCtrl* stain);
  void Remove(MonsterDie* effect);
  // The older entries near a new one speed up.
  void SetAccelerate(ParticleCtrl* stain);
  void SetMonsterDie(MonsterDie* effect);
  void Clear();

  std::size_t stainCount() const { return particleCtrls.size(); }
  std::size_t effectCount() const { return monsterDieEffects.size(); }

 private:
  std::vector<Engine::Ref<ParticleCtrl>> particleCtrls;
  std::vector<Engine::Ref<MonsterDie>> monsterDieEffects;
};
