#pragma once
// The spawn pools by name. A pool enters itself when it is created and leaves when its object
// is destroyed; a name can be registered once.
#include <map>
#include <string>

#include "engine/scene/Ref.h"

namespace Tessarine {

class SpawnPool;

class SpawnPoolsDict {
 public:
  // A new scene object named poolName + "Pool" with a spawn pool on it; the pool names and
  // registers itself inside this call.
  SpawnPool* Create(const std::string& poolName);

  // The registered pool of that name, or nullptr.
  SpawnPool* Get(const std::string& poolName) const;
  bool ContainsKey(const std::string& poolName) const { return Get(poolName) != nullptr; }
  int Count() const;

  // False (and the error logged) when another live pool holds the name already.
  bool Add(SpawnPool* pool);
  // Only the pool that holds the name is removed.
  void Remove(SpawnPool* pool);

 private:
  std::map<std::string, Engine::Ref<SpawnPool>> _pools;
};

}  // namespace Tessarine
