#pragma once
// A scene: a named, ordered set of root objects. Scene is a small value (a handle) that reads
// as invalid once its scene is unloaded.
#include <string>
#include <vector>

#include "engine/scene/SlotList.h"

namespace Engine {

class GameObject;
struct SceneData;

enum class LoadSceneMode { Single = 0, Additive = 1 };

class Scene {
 public:
  Scene() = default;

  bool IsValid() const;
  bool isLoaded() const { return IsValid(); }
  // Empty for an invalid scene.
  const std::string& name() const;
  int handle() const { return handle_; }
  int rootCount() const;
  // Root objects in order (creation order, or as placed by SetSiblingIndex).
  std::vector<GameObject*> GetRootGameObjects() const;

  friend bool operator==(Scene a, Scene b) { return a.handle_ == b.handle_; }

 private:
  friend class SceneManager;
  friend class GameObject;
  explicit Scene(int handle) : handle_(handle) {}
  int handle_ = 0;
};

// Where a root object stands among the roots of its scene (defined with GameObject).
struct RootPlace {
  static int& Of(GameObject* root);
};

// What the engine keeps per loaded scene. Roots leave it by their place, not by a search.
struct SceneData {
  int handle = 0;
  std::string name;
  detail::SlotList<GameObject, RootPlace> roots;
};

}  // namespace Engine
