#pragma once
// Loads scenes by name from scene descriptions (see docs/engine-scenes.md).
//
// Loading is synchronous. Single mode first destroys the objects of every loaded scene (not
// the survive-scene-loads ones) and makes the new scene active; Additive mode keeps them. The
// new scene's objects run Awake and OnEnable inside the call, then sceneLoaded is raised;
// Start follows in the next frame. A description that is missing or damaged throws
// std::runtime_error before anything is unloaded.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Scene.h"

namespace Engine {

class SceneManager {
 public:
  // Where scene descriptions come from: the JSON text for a scene name, or nothing.
  using SceneProvider = std::function<std::optional<std::string>(const std::string& name)>;

  static Scene LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // Places objects read from a scene description (detached object templates, as
  // SceneDescription::ReadScene gives them) as a new scene named `name`, as LoadScene does.
  static Scene LoadSceneObjects(const std::string& name, std::vector<GameObject*> roots,
                                LoadSceneMode mode = LoadSceneMode::Single);
  // Destroys the scene's objects and forgets the scene; when it was the active scene the
  // first loaded scene (or a new empty one) becomes active. False for a scene that is not
  // loaded and for the survive-scene-loads scene.
  static bool UnloadScene(Scene scene);
  // A new empty scene, loaded additively.
  static Scene CreateScene(const std::string& name);
  // New objects without a parent go into the active scene.
  static Scene GetActiveScene();
  static bool SetActiveScene(Scene scene);
  // Loaded scenes in load order (the survive-scene-loads scene is not counted).
  static int sceneCount();
  static Scene GetSceneAt(int index);
  // The first loaded scene with this name, or an invalid scene.
  static Scene GetSceneByName(const std::string& name);

  // nullptr restores the default: built-in resources "scenes/<name>.json".
  static void SetSceneProvider(SceneProvider provider);

  static Event<Scene, LoadSceneMode> sceneLoaded;

  // Forgets every scene (their objects must be gone already), leaves one empty active scene
  // named "Untitled", drops sceneLoaded handlers and restores the default provider.
  static void Reset();

 private:
  friend class Scene;
  friend class GameObject;
  friend class Transform;
  friend class Object;
  friend class ObjectStore;
  static SceneData* Data(int handle);
  static SceneData* ActiveData();
  static SceneData* DontDestroyData();
  // Loaded scenes in load order, then the survive-scene-loads scene.
  static std::vector<SceneData*> AllData();
  static void AddRoot(SceneData& scene, GameObject& root);
  static void RemoveRoot(GameObject& root);
};

}  // namespace Engine
