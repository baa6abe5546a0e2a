/*
 * Serves instances of many templates, each through its own per-template record, and keeps a joint
 * list of those handed out. Spawning finds or creates the record, takes an instance from it,
 * parents it, lists it and then tells its components; despawning searches the records for the one
 * that owns the instance. A record is entered both in the pool list and in the name dictionary,
 * and the two must change together. Awake sets the group and registers the pool, and OnDestroy
 * undoes this.
 */
#include "assets/SpawnPool.h"

#include <algorithm>
#include <stdexcept>

#include "assets/Kelvarn.h"
#include "engine/log/Log.h"
#include "engine/task/TaskWaits.h"
#include "foundation/ReplaceAll.h"

namespace Tessarine {

// The delegates are not taken over either, and the group and the registration are left to the
// copy's own Awake.
SpawnPool::SpawnPool(const SpawnPool& other)
    : Cloneable(other),
      poolName(other.poolName),
      matchPoolScale(other.matchPoolScale),
      matchPoolLayer(other.matchPoolLayer),
      dontReparent(other.dontReparent),
      _dontDestroyOnLoad(other._dontDestroyOnLoad),
      logMessages(other.logMessages),
      _perPrefabPoolOptions(other._perPrefabPoolOptions) {}

void SpawnPool::Awake() {
  if (_dontDestroyOnLoad) Engine::Object::DontDestroyOnLoad(gameObject());
  group = transform();
  // An object named "EnemyPool(Clone)" gives the pool name "Enemy".
  if (poolName.empty()) poolName = RemoveAll(RemoveAll(gameObject()->name(), "Pool"), "(Clone)");
  for (auto& option : _perPrefabPoolOptions) {
    if (!option || option->prefab == nullptr) continue;
    option->_spawned.clear();
    option->_despawned.clear();
    CreatePrefabPool(option);
  }
  // The result is kept because a pool refused for a taken name must not ask for removal later.
  registered_ = Kelvarn::Pools.Add(this);
}

void SpawnPool::OnDestroy() {
  if (registered_) Kelvarn::Pools.Remove(this);
  registered_ = false;
  ClearPools();
}

void SpawnPool::set_dontDestroyOnLoad(bool value) {
  _dontDestroyOnLoad = value;
  // Before Awake the group is still null and only the flag is stored; Awake then applies it.
  if (group != nullptr && value) Engine::Object::DontDestroyOnLoad(gameObject());
}

void SpawnPool::LogStep(const std::string& message) const {
  if (logMessages) Engine::Log::Info("SpawnPool " + poolName + ": " + message);
}

Engine::Transform* SpawnPool::Spawn(Engine::GameObject* prefab, Engine::Vector3 pos, Engine::Quaternion rot) {
  if (Engine::Ref<Engine::GameObject>(prefab) == nullptr)
    throw std::invalid_argument("SpawnPool " + poolName + ": no template to spawn");
  return Spawn(prefab->transform(), pos, rot);
}

Engine::Transform* SpawnPool::Spawn(Engine::Transform* prefab, Engine::Vector3 pos, Engine::Quaternion rot,
                                    Engine::Transform* parent) {
  if (Engine::Ref<Engine::Transform>(prefab) == nullptr)
    throw std::invalid_argument("SpawnPool " + poolName + ": no template to spawn");
  Engine::Transform* inst = nullptr;
  if (auto* pool = GetPrefabPool(prefab)) {
    inst = pool->SpawnInstance(pos, rot);
    if (inst == nullptr) return nullptr;
    inst->set_localScale(Engine::Vector3::one);
  } else {
    auto created = std::make_shared<PrefabPool>(prefab);
    // This comes before the first spawn because it sets the record's owner and starts its
    // preloading.
    CreatePrefabPool(created);
    inst = created->SpawnInstance(pos, rot);
    if (inst == nullptr) return nullptr;
  }
  // An enable step of the instance may have destroyed it already.
  Engine::Ref<Engine::Transform> alive(inst);
  if (alive == nullptr) return nullptr;
  if (parent != nullptr)
    Reparent(inst, parent);
  else if (!dontReparent && inst->parent() != group)
    Reparent(inst, group);
  // Listed before the broadcast, so a handler that gives the instance back at once finds it here
  // and its entry is erased.
  _spawned.push_back(alive);
  inst->gameObject()->BroadcastMessage("OnSpawned", this);
  // Read through the reference again, since a handler of the broadcast may have destroyed the
  // instance; the caller then gets nullptr.
  return alive.get();
}

Engine::Transform* SpawnPool::Spawn(const std::string& prefabName, Engine::Vector3 pos, Engine::Quaternion rot) {
  return Spawn(prefabs[prefabName], pos, rot);
}

void SpawnPool::Despawn(Engine::Transform* instance, Engine::Transform* parent) {
  if (Engine::Ref<Engine::Transform>(instance) == nullptr) return;
  // Done before the lookup, so an instance that is already waiting is moved under the new parent
  // too.
  Reparent(instance, parent);
  for (auto& pool : _prefabPools) {
    if (PrefabPool::Holds(pool->_spawned, instance)) {
      pool->DespawnInstance(instance, true, false);
      _spawned.erase(Engine::Ref<Engine::Transform>(instance));
      return;
    }
    if (PrefabPool::Holds(pool->_despawned, instance)) {
      LogStep(instance->name() + " has already been despawned");
      return;
    }
  }
  LogStep(instance->name() + " is not part of this pool; destroying it");
  DestroyInstance(instance->gameObject());
}

void SpawnPool::Reparent(Engine::Transform* instance, Engine::Transform* parent) const {
  // No interface layout transforms live in the scene graph, so the world pose always stays.
  instance->SetParent(parent, true);
}

PrefabPool* SpawnPool::GetPrefabPool(const Engine::Transform* prefab) {
  return GetPrefabPool(prefab ? prefab->gameObject() : nullptr);
}

PrefabPool* SpawnPool::GetPrefabPool(const Engine::GameObject* prefab) {
  if (prefab == nullptr) return nullptr;
  for (auto& pool : _prefabPools) {
    if (pool->prefabGO == nullptr) {
      Engine::Log::Error("SpawnPool " + poolName + ": PrefabPool.prefabGO is null " + pool->name);
      continue;
    }
    // Templates are told apart by object, not by name. A second template of the same name is not
    // found here, but CreatePrefabPool refuses it.
    if (pool->prefabGO.get() == prefab) return pool.get();
  }
  return nullptr;
}

void SpawnPool::CreatePrefabPool(std::shared_ptr<PrefabPool> prefabPool) {
  if (GetPrefabPool(prefabPool->prefabGO.get()) != nullptr)
    throw std::logic_error("SpawnPool " + poolName + ": a PrefabPool for '" + prefabPool->name +
                           "' exists already");
  // Checked before anything changes, so that the template that holds the name keeps its pool.
  if (prefabs.ContainsKey(prefabPool->name))
    throw std::invalid_argument("An item with the same key has already been added. Key: " + prefabPool->name);
  // Must be set before preloading starts, because the preloading routine runs on this component.
  prefabPool->spawnPool = Engine::Ref<SpawnPool>(this);
  _prefabPools.push_back(prefabPool);
  prefabs._Add(prefabPool->name, prefabPool->prefab.get());
  if (!prefabPool->preloaded()) prefabPool->PreloadInstances();
}

void SpawnPool::ClearPools() {
  // Stopped first, so no preloading or culling routine goes on with records that are being taken
  // apart.
  StopAllRoutines();
  _spawned.clear();
  // The records are moved out before they are destroyed, so anything that looks into the pool list
  // meanwhile finds it empty and cannot disturb the loop.
  auto pools = std::move(_prefabPools);
  _prefabPools.clear();
  for (auto& pool : pools) pool->SelfDestruct();
  prefabs._Clear();
}

void SpawnPool::CleanUp() {
  ClearPools();
  // The configured records have lost their template by now, so they are dropped as well. OnDestroy
  // leaves them in the list.
  _perPrefabPoolOptions.clear();
}

Engine::Task<void> SpawnPool::RemovePool(Engine::GameObject* prefab) {
  auto* found = GetPrefabPool(prefab);
  if (found == nullptr) co_return;
  // Shares ownership across the waits, so the record outlives its removal from the pool list by
  // someone else.
  auto pool = found->shared_from_this();
  const std::string prefabName = pool->name;
  Engine::Ref<SpawnPool> self(this);
  // With no instance out, the removal happens at once. An instance given back after 2500 ms is
  // noticed at the check after 4000 ms. The template can still be spawned meanwhile, which
  // prolongs the wait.
  while (PrefabPool::LiveCount(pool->_spawned) != 0) {
    auto check = Engine::Tasks::Delay(2000);
    co_await check;
    // The spawn pool went, or a clean-up took the record meanwhile.
    if (self == nullptr || std::find(_prefabPools.begin(), _prefabPools.end(), pool) == _prefabPools.end())
      co_return;
  }
  prefabs._Remove(prefabName);
  // The local pointer keeps the record alive through this call and the two erasures after it.
  pool->SelfDestruct();
  std::erase(_prefabPools, pool);
  std::erase(_perPrefabPoolOptions, pool);
}

Engine::GameObject* SpawnPool::InstantiatePrefab(Engine::GameObject* prefab, Engine::Vector3 pos,
                                                 Engine::Quaternion rot) {
  if (instantiateDelegates) return instantiateDelegates(prefab, pos, rot);
  return Engine::Object::Instantiate(prefab, pos, rot);
}

void SpawnPool::DestroyInstance(Engine::GameObject* instance) {
  if (instance == nullptr) return;
  // Taken off the list while the transform can still be reached, and before a delegate gets the
  // object.
  _spawned.erase(Engine::Ref<Engine::Transform>(instance->transform()));
  if (destroyDelegates)
    destroyDelegates(instance);
  else
    Engine::Object::Destroy(instance);
}

}  // namespace Tessarine
