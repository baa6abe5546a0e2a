#pragma once
// The effect manager: effects waiting for timed removal and the duplicate filter that keeps
// the same hit effect from being stacked on one spot.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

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
  float bornTime = 0;
  float removeTime = 0;
  Engine::Ref<Engine::GameObject> entity;
};

class EffectMgr {
 public:
  // Installs this manager's filter as the spawn helpers' duplicate filter.
  EffectMgr();

  // The single manager, made on first use (never absent).
  static EffectMgr& Ins();

  void Update(float dt);
  // Gives every timed effect back to its pool and empties both lists; the instance stays.
  void Destroy();
  // True when a hit of this template may be spawned at pos; records it when it may.
  bool filterEffect(Engine::GameObject* go, Engine::Vector3 pos);

  std::vector<std::shared_ptr<EffectPlayItem>> effectPlayItems;
  std::vector<HitObject> hitEffects;
};
