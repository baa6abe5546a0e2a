/*
 * Keeps the templates of a spawn pool in a vector of name and reference pairs. Reading, adding and
 * removing by name all go through one linear search, so a name matches only when it is exactly
 * equal.
 */
#include "assets/PrefabsDict.h"

#include <algorithm>
#include <stdexcept>

namespace Tessarine {

PrefabsDict::Entries::const_iterator PrefabsDict::Find(const std::string& prefabName) const {
  return std::find_if(_prefabs.begin(), _prefabs.end(),
                      [&](const auto& entry) { return entry.first == prefabName; });
}

Engine::Transform* PrefabsDict::operator[](const std::string& prefabName) const {
  auto it = Find(prefabName);
  if (it != _prefabs.end()) return it->second.get();
  std::string names;
  // The separator is left out while the text is still empty, so "Orc" and "Elf" are listed as
  // "Orc, Elf".
  for (const auto& entry : _prefabs) names += (names.empty() ? "" : ", ") + entry.first;
  throw std::out_of_range("A Prefab with the name '" + prefabName + "' not found. \nPrefabs=[" +
                          names + "]");
}

std::vector<std::string> PrefabsDict::Keys() const {
  std::vector<std::string> keys;
  for (const auto& entry : _prefabs) keys.push_back(entry.first);
  return keys;
}

void PrefabsDict::_Add(const std::string& prefabName, Engine::Transform* prefab) {
  if (ContainsKey(prefabName))
    throw std::invalid_argument("An item with the same key has already been added. Key: " + prefabName);
  _prefabs.emplace_back(prefabName, prefab);
}

bool PrefabsDict::_Remove(const std::string& prefabName) {
  auto it = Find(prefabName);
  if (it == _prefabs.end()) return false;
  // Erasing from the vector keeps the order of the remaining entries, which Keys and the error
  // text show.
  _prefabs.erase(it);
  return true;
}

}  // namespace Tessarine
