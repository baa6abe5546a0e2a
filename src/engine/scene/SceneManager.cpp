/*
 * Keeps the list of loaded scenes and the separate scene for objects that survive loads, both held
 * in one shared state reached through S(). Scenes are referred to by integer handles, which Data()
 * turns into SceneData, so a handle to an unloaded scene simply finds nothing. A load reads the
 * description first, then adds the new scene, destroys the old roots, attaches the new ones,
 * refreshes them and finally raises sceneLoaded. Unloading leaves the active handle alone;
 * ActiveData() picks a replacement when it is next asked.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/resources/BuiltinResources.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/ObjectStore.h"
#include "engine/scene/SceneDescription.h"

namespace Engine {
namespace {
std::optional<std::string> BuiltinScene(const std::string& name) {
  auto text = BuiltinResources::Find("scenes/" + name + ".json");
  if (!text) return std::nullopt;
  return std::string(*text);
}

// Handles start at 1 and only count up, so 0 can mean no scene. SceneData sits behind unique_ptr
// so that its address, which roots keep in scene_, survives growth of the vector.
struct Scenes {
  std::vector<std::unique_ptr<SceneData>> loaded;
  std::unique_ptr<SceneData> dontDestroy;
  int active = 0;
  int nextHandle = 1;
  SceneManager::SceneProvider provider = BuiltinScene;

  Scenes() { Fresh(); }
  SceneData& Add(const std::string& name) {
    auto d = std::make_unique<SceneData>();
    d->handle = nextHandle++;
    d->name = name;
    loaded.push_back(std::move(d));
    return *loaded.back();
  }
  // nextHandle is not rewound: the first call gives handles 1 and 2, the next one 3 and 4, so
  // handles from before a reset match nothing.
  void Fresh() {
    loaded.clear();
    dontDestroy = std::make_unique<SceneData>();
    dontDestroy->handle = nextHandle++;
    dontDestroy->name = "DontDestroyOnLoad";
    active = Add("Untitled").handle;
  }
};
Scenes& S() {
  // Never destroyed: objects alive at exit must not outlive the engine state they use.
  static Scenes& instance = *new Scenes;
  return instance;
}
}  // namespace

Event<Scene, LoadSceneMode> SceneManager::sceneLoaded;

Scene SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  Lifecycle::Scope scope;
  auto& s = S();
  std::optional<std::string> text = s.provider ? s.provider(name) : std::nullopt;
  if (!text) throw std::runtime_error("Scene '" + name + "' couldn't be loaded: no scene description");
  return LoadSceneObjects(name, SceneDescription::ReadScene(*text, name), mode);
}

Scene SceneManager::LoadSceneObjects(const std::string& name, std::vector<GameObject*> roots,
                                     LoadSceneMode mode) {
  Lifecycle::Scope scope;
  auto& s = S();
  // Handles are collected before the new scene is added, so it is never in its own unload list. In
  // Additive mode the list stays empty and the loops below do nothing.
  std::vector<int> unload;
  if (mode == LoadSceneMode::Single)
    for (auto& d : s.loaded) unload.push_back(d->handle);
  SceneData& data = s.Add(name);
  // The new scene becomes active before anything is destroyed, so parentless objects created by
  // destruction steps land in it and not in a scene about to go.
  if (mode == LoadSceneMode::Single || !Data(s.active)) s.active = data.handle;
  // Objects that destruction steps put into the old scenes go in further rounds.
  for (int round = 0; round < 8; ++round) {
    // Destroying one root can take others with it, so roots are held as Ref and checked again
    // before use. Scenes are likewise looked up by handle in each round.
    std::vector<Ref<GameObject>> old;
    for (int h : unload)
      if (SceneData* d = Data(h))
        for (GameObject* root : d->roots) old.emplace_back(root);
    if (old.empty()) break;
    for (auto& ref : old)
      if (GameObject* go = ref.get()) ObjectStore::DestroyNow(*go);
  }
  std::erase_if(s.loaded, [&](const std::unique_ptr<SceneData>& d) {
    if (std::find(unload.begin(), unload.end(), d->handle) == unload.end()) return false;
    for (GameObject* root : d->roots.Snapshot()) {  // left over after every round
      // Survivors move to the new scene. push_back overwrites their stored place, and the old list
      // is dropped without erasing them, so that new place stays valid.
      root->scene_ = &data;
      data.roots.push_back(root);
    }
    return true;
  });
  for (GameObject* root : roots) AddRoot(data, *root);
  // Every root is attached before the first Refresh, so Awake and OnEnable code sees the whole
  // scene. That code may destroy other roots, hence the Ref copies.
  std::vector<Ref<GameObject>> placed(roots.begin(), roots.end());
  for (auto& ref : placed)
    if (GameObject* go = ref.get()) Lifecycle::Refresh(*go);
  Scene scene(data.handle);
  sceneLoaded.Invoke(scene, mode);
  return scene;
}

bool SceneManager::UnloadScene(Scene scene) {
  Lifecycle::Scope scope;
  auto& s = S();
  SceneData* data = Data(scene.handle());
  if (!data || data == s.dontDestroy.get()) return false;
  // Objects that destruction steps put into the scene go in further rounds.
  for (int round = 0; round < 8 && !data->roots.empty(); ++round) {
    std::vector<Ref<GameObject>> old(data->roots.begin(), data->roots.end());
    for (auto& ref : old)
      if (GameObject* go = ref.get()) ObjectStore::DestroyNow(*go);
  }
  // Roots that outlast eight rounds are cut loose: scene_ must not point at the SceneData freed
  // below, and clear() resets their places.
  for (GameObject* root : data->roots) root->scene_ = nullptr;
  data->roots.clear();
  // Copied out because erase_if frees *data while it is still comparing handles.
  const int handle = data->handle;
  std::erase_if(s.loaded, [&](const std::unique_ptr<SceneData>& d) { return d->handle == handle; });
  return true;
}

Scene SceneManager::CreateScene(const std::string& name) { return Scene(S().Add(name).handle); }

Scene SceneManager::GetActiveScene() { return Scene(S().active); }

// Searches the loaded scenes alone, so the survive-scene-loads scene can't be made active and
// returns false.
bool SceneManager::SetActiveScene(Scene scene) {
  auto& s = S();
  for (auto& d : s.loaded)
    if (d->handle == scene.handle()) {
      s.active = d->handle;
      return true;
    }
  return false;
}

int SceneManager::sceneCount() { return static_cast<int>(S().loaded.size()); }

Scene SceneManager::GetSceneAt(int index) {
  auto& s = S();
  if (index < 0 || index >= static_cast<int>(s.loaded.size()))
    throw std::out_of_range("scene index " + std::to_string(index) + " is out of range");
  return Scene(s.loaded[static_cast<std::size_t>(index)]->handle);
}

Scene SceneManager::GetSceneByName(const std::string& name) {
  for (auto& d : S().loaded)
    if (d->name == name) return Scene(d->handle);
  return {};
}

void SceneManager::SetSceneProvider(SceneProvider provider) {
  S().provider = provider ? std::move(provider) : SceneProvider(BuiltinScene);
}

void SceneManager::Reset() {
  auto& s = S();
  s.Fresh();
  s.provider = BuiltinScene;
  sceneLoaded.Clear();
}

SceneData* SceneManager::Data(int handle) {
  auto& s = S();
  if (handle == 0) return nullptr;
  if (s.dontDestroy->handle == handle) return s.dontDestroy.get();
  for (auto& d : s.loaded)
    if (d->handle == handle) return d.get();
  return nullptr;
}

SceneData* SceneManager::ActiveData() {
  auto& s = S();
  if (SceneData* d = Data(s.active)) return d;
  // The active scene was unloaded: the first loaded one takes over, or a new empty one.
  s.active = s.loaded.empty() ? s.Add("Untitled").handle : s.loaded.front()->handle;
  return Data(s.active);
}

SceneData* SceneManager::DontDestroyData() { return S().dontDestroy.get(); }

std::vector<SceneData*> SceneManager::AllData() {
  auto& s = S();
  std::vector<SceneData*> all;
  for (auto& d : s.loaded) all.push_back(d.get());
  all.push_back(s.dontDestroy.get());
  return all;
}

// The root must already be out of any other root list, since its single place field is overwritten
// here.
void SceneManager::AddRoot(SceneData& scene, GameObject& root) {
  root.scene_ = &scene;
  scene.roots.push_back(&root);
}

void SceneManager::RemoveRoot(GameObject& root) {
  if (!root.scene_) return;
  root.scene_->roots.erase(&root);
  root.scene_ = nullptr;
}

}  // namespace Engine
