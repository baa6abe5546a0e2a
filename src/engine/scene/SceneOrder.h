#pragma once
// Components put in the order Object::FindObjectsOfType visits them (Object::ScenePlace), for
// the few kinds that keep lists of their own instead of walking the scenes. Those in no scene
// are left out.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"

namespace Engine {

template <class T>
std::vector<T*> InSceneOrder(const std::vector<T*>& components) {
  std::vector<std::pair<std::vector<int>, T*>> placed;
  placed.reserve(components.size());
  for (T* c : components)
    if (auto place = Object::ScenePlace(*c); !place.empty()) placed.emplace_back(std::move(place), c);
  std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<T*> ordered;
  ordered.reserve(placed.size());
  for (auto& entry : placed) ordered.push_back(entry.second);
  return ordered;
}

}  // namespace Engine
