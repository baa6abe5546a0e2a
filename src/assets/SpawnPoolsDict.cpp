/*
 * Maps names to references that can outlive their pools, so lookups and counts have to allow for
 * entries whose pool is gone.
 */
#include "assets/SpawnPoolsDict.h"

#include "assets/SpawnPool.h"
#include "engine/log/Log.h"

namespace Tessarine {

SpawnPool* SpawnPoolsDict::Create(const std::string& poolName) {
  auto* go = Engine::GameObject::Create(poolName + "Pool");
  return go->AddComponent<SpawnPool>();
}

SpawnPool* SpawnPoolsDict::Get(const std::string& poolName) const {
  auto it = _pools.find(poolName);
  return it == _pools.end() ? nullptr : it->second.get();
}

int SpawnPoolsDict::Count() const {
  int count = 0;
  // Stale entries stay in the map until they are replaced or removed, so the map's size would
  // count too many.
  for (const auto& entry : _pools) count += entry.second.alive() ? 1 : 0;
  return count;
}

bool SpawnPoolsDict::Add(SpawnPool* pool) {
  if (ContainsKey(pool->poolName)) {
    Engine::Log::Error("A pool with the name '" + pool->poolName +
                       "' already exists. This should only happen if a SpawnPool with this name is "
                       "added to a scene twice.");
    return false;
  }
  // A pool destroyed without leaving (an engine reset) leaves a stale entry; it is replaced.
  _pools[pool->poolName] = Engine::Ref<SpawnPool>(pool);
  Engine::Log::Info("Added pool '" + pool->poolName + "'");
  return true;
}

void SpawnPoolsDict::Remove(SpawnPool* pool) {
  auto it = _pools.find(pool->poolName);
  // A pool that was refused because of its name must not remove the holder. The pool is looked up
  // by its current name, which therefore must not change while it is registered.
  if (it != _pools.end() && (it->second.get() == pool || !it->second.alive())) _pools.erase(it);
}

}  // namespace Tessarine
