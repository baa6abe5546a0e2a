/*
 * Answers each query by looking up the scene's data from its handle at that moment, so an unloaded
 * scene gives an empty name, zero roots and an empty list.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneManager.h"

namespace Engine {

bool Scene::IsValid() const { return SceneManager::Data(handle_) != nullptr; }

const std::string& Scene::name() const {
  static const std::string none;
  SceneData* d = SceneManager::Data(handle_);
  return d ? d->name : none;
}

int Scene::rootCount() const {
  SceneData* d = SceneManager::Data(handle_);
  return d ? static_cast<int>(d->roots.size()) : 0;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  SceneData* d = SceneManager::Data(handle_);
  return d ? d->roots.Snapshot() : std::vector<GameObject*>{};
}

}  // namespace Engine
