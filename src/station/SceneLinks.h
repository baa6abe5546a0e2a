#pragma once
// Scene descriptions name the objects a station component refers to by their path ("/Station/
// Cameras/View", or a plain name); the component looks them up when it awakes, once its scene
// is in place. An empty path leaves the reference as it is.
#include <string>
#include <type_traits>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

template <class T>
void ResolveLink(Engine::Ref<T>& link, const std::string& path) {
  if (path.empty()) return;
  Engine::GameObject* go = Engine::GameObject::Find(path);
  if constexpr (std::is_same_v<T, Engine::GameObject>) {
    link = go;
  } else if constexpr (std::is_same_v<T, Engine::Transform>) {
    link = go ? go->transform() : nullptr;
  } else {
    link = go ? go->GetComponent<T>() : nullptr;
  }
}
