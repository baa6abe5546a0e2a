#pragma once
// The effect manager: effects that scripts spawn by name with a removal rule, kept until their
// time is up, and the duplicate filter that keeps the same hit effect from being stacked on
// one spot (installed as the spawn helpers' filter by every manager that is made).
//
// One instance for the game (Ins), made on first use; the game manager steps it every frame
// and clears it at reload. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "skill/BattleEnums.h"

namespace Engine {
class GameObject;
}

// One effect spawned for timed removal.
class EffectPlayItem {
 public:
  std::string entity;
  Engine::Ref<Engine::GameObject> gameObject;
  float removeTime = 0;
  float curTime = 0;
};

// One live hit effect known to the duplicate filter.
struct HitObject {
  Engine::Vector3 position;
  // Real seconds since start-up at which it was admitted.
  float bornTime = 0;
  // Seconds it has left, counted down with the game's frame time.
  float removeTime = 0;
  Engine::Ref<Engine::GameObject> entity;

  // False only for a live entry of the same template within the duplicate distance that was
  // admitted no more than the duplicate window ago.
  bool CanCreate(Engine::GameObject* go, Engine::Vector3 pos, float time) const;
};

class EffectMgr {
 public:
  // Where effects are parked: one spawned exactly here keeps its trails switched off.
  static inline const Engine::Vector3 EmptyPos{1000, 1000, 1000};

  // Installs this manager's filter as the spawn helpers' duplicate filter.
  EffectMgr();

  // The single manager, made on first use (never absent).
  static EffectMgr& Ins();

  // Spawns the named effect from the pool at the pose. EffectEnd asks the duplicate filter and
  // lives for the effect's own length; the other rules live `removeTime` seconds, or until
  // someone removes them when that is not above 0. A layer above 0 is set on the effect and
  // its children. None for an empty name, a NaN position, an unknown name, a refusal or an
  // empty pool.
  Engine::GameObject* Play(const std::optional<std::string>& entity, Engine::Vector3 pos, Engine::Quaternion rotation,
                           EffectEndBy endBy, float removeTime = 0, int layer = 0);
  // Stops tracking the effect (the last entry of it); the object is not touched.
  bool Remove(Engine::GameObject* go);
  // Gives the object back to the pool.
  void Release(Engine::GameObject* go);
  // The first entry tracking the object, or none.
  std::shared_ptr<EffectPlayItem> Find(Engine::GameObject* go) const;
  // Restarts the effect's countdown; false when it is not tracked.
  bool Reset(Engine::GameObject* go);

  // True when a hit of this template may be spawned at pos; records it when it may.
  bool filterEffect(Engine::GameObject* go, Engine::Vector3 pos);

  void Update(float dt);
  // Gives every timed effect back to its pool and empties both lists; the instance stays.
  void Clear();
  void Destroy() { Clear(); }

  std::vector<std::shared_ptr<EffectPlayItem>> effectPlayItems;
  std::vector<HitObject> hitEffects;
};
