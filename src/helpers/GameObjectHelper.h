#pragma once
// An instance handle for scripts: makes one instance of an object template through the asset
// catalogue by its key and gives it back.
#include <memory>
#include <string>

#include "engine/catalog/Catalog.h"
#include "engine/task/Task.h"

class GameObjectHelper : public std::enable_shared_from_this<GameObjectHelper> {
 public:
  explicit GameObjectHelper(std::string name) : Name(std::move(name)) {}

  // The new instance stands at (1000, 1000, 1000), away from the playing field, without a
  // parent, tracked by the catalogue. The task fails with the catalogue's error.
  Engine::Task<Engine::GameObject*> Load();
  // The instance once the instantiation has finished; null before.
  Engine::GameObject* gameObject() const { return op.IsDone() ? op.Result() : nullptr; }
  // Gives the instance back to the catalogue, which destroys it.
  void Release();

  std::string Name;

 private:
  Engine::AsyncOperationHandle<Engine::GameObject*> op;
  bool isLoading = false;
};
