#pragma once
// A scene handle for scripts: loads one scene through the asset catalogue by its key, can
// activate a scene loaded without activation, and unloads it again.
#include <memory>
#include <string>

#include "engine/catalog/Catalog.h"
#include "engine/task/Task.h"

class SceneHelper : public std::enable_shared_from_this<SceneHelper> {
 public:
  explicit SceneHelper(std::string name) : Name(std::move(name)) {}

  // Makes sure the asset loader's content catalogue is loaded, then starts the scene load
  // (priority 100). The task ends with the loaded scene, or fails with the catalogue's error.
  // A second Load starts another load and keeps only the newer one.
  Engine::Task<Engine::SceneInstance> Load(Engine::LoadSceneMode mode, bool active);
  // Activates a scene loaded without activation, once; a load still running is finished
  // first (blocking). The activation itself completes in the engine later.
  void ActivateAsync();
  // Unloads the loaded scene; the catalogue releases the load's handle when the unload has
  // finished, so later calls do nothing.
  void Release();

  std::string Name;
  bool isLoading = false;

 private:
  Engine::AsyncOperationHandle<Engine::SceneInstance> op;
  bool active = false;
};
