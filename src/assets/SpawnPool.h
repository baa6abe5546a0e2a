#pragma once
// A named pool of reusable clones of templates: a component on a scene object of its own, the
// parent of its instances, holding one per-template pool for each template it serves.
//
// Handing an instance out broadcasts "OnSpawned" to its components, taking it back
// "OnDespawned", both with the spawn pool as argument. A reused instance is deactivated and
// activated again, so its components see their enable step on every reuse. An object that no
// per-template pool knows is destroyed when it is given back.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/PrefabPool.h"
#include "assets/PrefabsDict.h"
#include "engine/scene/Behaviour.h"
#include "engine/task/Task.h"

namespace Tessarine {

class SpawnPool final : public Engine::Cloneable<SpawnPool, Engine::Behaviour> {
 public:
  using Instantiator = std::function<Engine::GameObject*(Engine::GameObject*, Engine::Vector3, Engine::Quaternion)>;
  using Destroyer = std::function<void(Engine::GameObject*)>;

  SpawnPool() = default;
  // A copy takes the settings and the configured per-template pools, never the instances.
  SpawnPool(const SpawnPool& other);

  std::string poolName;
  bool matchPoolScale = false;
  bool matchPoolLayer = false;
  bool dontReparent = false;
  bool _dontDestroyOnLoad = false;
  bool logMessages = false;
  std::vector<std::shared_ptr<PrefabPool>> _perPrefabPoolOptions;
  Engine::Transform* group = nullptr;
  PrefabsDict prefabs;
  std::vector<std::shared_ptr<PrefabPool>> _prefabPools;
  PrefabPool::Instances _spawned;
  Instantiator instantiateDelegates;
  Destroyer destroyDelegates;

  bool dontDestroyOnLoad() const { return _dontDestroyOnLoad; }
  void set_dontDestroyOnLoad(bool value);

  // Hands out an instance of the template at the world place; none when the limit refuses one
  // or the instance is gone at once. A template without a per-template pool gets one here.
  // Throws std::invalid_argument without a template.
  Engine::Transform* Spawn(Engine::GameObject* prefab, Engine::Vector3 pos, Engine::Quaternion rot);
  Engine::Transform* Spawn(Engine::Transform* prefab, Engine::Vector3 pos, Engine::Quaternion rot,
                           Engine::Transform* parent = nullptr);
  // By template name; throws std::out_of_range (listing the names present) for an unknown one.
  Engine::Transform* Spawn(const std::string& prefabName, Engine::Vector3 pos, Engine::Quaternion rot);
  // Parents the instance under `parent`, then takes it back; an instance given back twice is
  // ignored, an object no per-template pool knows is destroyed.
  void Despawn(Engine::Transform* instance, Engine::Transform* parent);

  // The per-template pool of the template, or nullptr. Records whose template is gone are
  // reported on the way.
  PrefabPool* GetPrefabPool(const Engine::Transform* prefab);
  PrefabPool* GetPrefabPool(const Engine::GameObject* prefab);
  // Adds a per-template pool and starts its preloading. Refused as a whole, before anything
  // changes, when the template already has one (std::logic_error) or another template of the
  // same name is present (std::invalid_argument).
  void CreatePrefabPool(std::shared_ptr<PrefabPool> prefabPool);
  // Destroys every instance and per-template pool; the spawn pool stays registered and usable.
  void CleanUp();
  // Waits, checking every 2000 ms of game time, until no instance of the template is out, then
  // drops its per-template pool with its waiting instances.
  Engine::Task<void> RemovePool(Engine::GameObject* prefab);

  // True when a per-template pool has the instance out.
  bool IsSpawned(const Engine::Transform* instance) const { return PrefabPool::Holds(_spawned, instance); }

  // Used by the per-template pools.
  Engine::GameObject* InstantiatePrefab(Engine::GameObject* prefab, Engine::Vector3 pos, Engine::Quaternion rot);
  void DestroyInstance(Engine::GameObject* instance);
  void LogStep(const std::string& message) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ClearPools();
  void Reparent(Engine::Transform* instance, Engine::Transform* parent) const;
  bool registered_ = false;
};

}  // namespace Tessarine
