#pragma once
// Template name to template transform, one entry per per-template pool of a spawn pool. Others
// read it; only the spawn pool changes it.
#include <utility>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Tessarine {

class SpawnPool;

class PrefabsDict {
 public:
  int Count() const { return static_cast<int>(_prefabs.size()); }
  bool ContainsKey(const std::string& prefabName) const { return Find(prefabName) != _prefabs.end(); }
  // Throws std::out_of_range naming the missing name and the names present.
  Engine::Transform* operator[](const std::string& prefabName) const;
  // The names present, in the order they were added.
  std::vector<std::string> Keys() const;

 private:
  friend class SpawnPool;
  // Throws std::invalid_argument when the name is present already; nothing changes then.
  void _Add(const std::string& prefabName, Engine::Transform* prefab);
  bool _Remove(const std::string& prefabName);
  void _Clear() { _prefabs.clear(); }

  using Entries = std::vector<std::pair<std::string, Engine::Ref<Engine::Transform>>>;
  Entries::const_iterator Find(const std::string& prefabName) const;

  // A spawn pool holds a handful of templates; the order of adding is what error texts list.
  Entries _prefabs;
};

}  // namespace Tessarine
