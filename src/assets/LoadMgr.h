#pragma once
// The asset loader: loads assets, scenes and lists of assets from the asset catalogue by
// address and keeps them in caches, puts every template it loads into the object pool "Res"
// (five instances made over the following frames), and hands pooled instances out and back.
// It also loads the content catalogue itself and removes it again at game reload.
//
// Addresses are the assets' object names: finished assets are cached under their object name
// and released by it. Loads by address trim the address of surrounding white space.
//
// One instance, `Ins()`, created on first use and kept for the whole run; its construction
// creates the pool object "ResPool" (kept across scene loads) and installs the pooled spawn and
// removal as the spawn helpers' hooks. A further loader (scripts can make one) does the same
// again and takes the hooks over. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "assets/ListPool.h"
#include "engine/catalog/AssetReference.h"
#include "engine/catalog/AssetTypes.h"
#include "engine/catalog/Catalog.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"

namespace Engine {
class Material;
class Texture2D;
}  // namespace Engine

namespace Tessarine {
class SpawnPool;
}

namespace Vorn::Skill {
class BulletAsset;
}

class LoadMgr {
 public:
  // What a list load brought in, and the templates pooled for it.
  using ObjectList = std::vector<Engine::Ref<Engine::Object>>;
  using ObjectListPtr = std::shared_ptr<ObjectList>;
  using ListHandle = Engine::AsyncOperationHandle<std::vector<Engine::Object*>>;

  LoadMgr();
  LoadMgr(const LoadMgr&) = delete;
  LoadMgr& operator=(const LoadMgr&) = delete;
  static LoadMgr& Ins();

  // The locator of the loaded content catalogue; none until one is loaded. Kept after
  // RemoveResourceLocators until the next load replaces it.
  Engine::ResourceLocatorPtr resList;
  // The content catalogue is loaded and registered.
  bool init = false;
  // Every load started by address or by template reference, under its address; failed loads
  // stay.
  std::unordered_map<std::string, Engine::AsyncOperationHandle<>> preloadMap;
  // The loads this loader holds and releases later.
  std::unordered_map<std::string, Engine::AsyncOperationHandle<>> loadMap;
  // Finished assets, under their object name (under the address asked for, for PreLoad).
  std::unordered_map<std::string, Engine::Ref<Engine::Object>> preloadAssetsMap;
  // For each list load, what it brought in; what ReleaseList gives back.
  std::vector<std::pair<ListHandle, ObjectListPtr>> preloadHandle;

  // The pool "Res" of this loader.
  Tessarine::SpawnPool& spawnPool();

  // Loads the content catalogue, waiting for it, unless it is loaded. A catalogue that cannot
  // be loaded is logged and tried again by the next call.
  void LoadContentCatalogAsync();
  void RemoveResourceLocators();
  // Whether the loaded catalogue has the address for the type name ("" any type).
  bool Has(const std::string& address, const std::string& typeName) const;
  // The address of a key (a GUID or an address): "" without a catalogue, none when the
  // catalogue lacks the key for the type.
  std::optional<std::string> GuidToName(const std::string& key, const std::string& typeName) const;

  // The asset of type T at the address, from the caches or from a load it waits for; none
  // when the catalogue lacks it or the load failed. Throws std::logic_error when the asset
  // cached under that name is of another type.
  template <class T>
  T* LoadAsset(const std::string& address) {
    const auto typeName = TypeNameOf<T>();
    if (!typeName) return nullptr;
    return static_cast<T*>(LoadAssetOf(address, *typeName, [](Engine::Object* o) { return dynamic_cast<T*>(o) != nullptr; }));
  }
  // Defined beside the skill asset (skill/BulletAsset.cpp), which the loader does not know.
  Vorn::Skill::BulletAsset* GetBullet(const std::string& address);
  Engine::Material* LoadMaterial(const std::string& address);
  Engine::Texture2D* LoadTexture2D(const std::string& address);
  Engine::GameObject* LoadGameObject(const std::string& address);

  // The current result of the recorded load of the GUID's address, when it is a T. Never
  // waits and never starts a load.
  template <class T>
  T* FormCache(const std::string& guid) {
    return dynamic_cast<T*>(FormCacheObject(guid));
  }
  // A load of the address was started (even a failed one), or it is cached.
  bool IsLoaded(const std::string& address) const;

  // An instance of the template from the pool; errors are logged and give none.
  Engine::GameObject* LoadInPool(Engine::GameObject* prefab, Engine::Vector3 position, Engine::Quaternion rotation);
  // By template name; the pool's errors reach the caller (std::out_of_range for a name the
  // pool does not know).
  Engine::GameObject* LoadInPool(const std::string& prefabName, Engine::Vector3 position, Engine::Quaternion rotation);
  // An instance of the template at the address, loading it first.
  Engine::GameObject* Get(const std::string& address, Engine::Vector3 position, Engine::Quaternion rotation);
  Engine::GameObject* Get(const std::string& address);
  // Gives an instance back to the pool; destroys it when the pool holds no templates at all
  // or does not know it.
  void RemoveToPool(Engine::GameObject* go);
  void Release(Engine::GameObject* go) { RemoveToPool(go); }

  // Gives the template a per-template pool with the loader's settings unless it has one.
  void CreatePool(Engine::GameObject* prefab, const ObjectListPtr& list = nullptr);
  // Starts loading the template of a reference and pools it once loaded; nothing when the
  // reference holds a load already, has no valid key or address, or its address was started.
  void PreloadInPool(Engine::AssetReference& reference, const ObjectListPtr& list = nullptr);
  // The same, waiting for the load.
  void PreloadInPoolWait(Engine::AssetReference& reference);
  // Records the object in the list and pools what it needs: a template itself, a skill
  // asset's templates, the effects of a timeline's effect tracks.
  void PreloadObject(Engine::Object* asset, const ObjectListPtr& list = nullptr);
  // What pools the needs of an asset kind the loader does not know itself (skill assets,
  // timelines): true when it took the asset. The kinds register theirs when the program starts.
  using Preloader = std::function<bool(Engine::Object*, const ObjectListPtr&)>;
  static void AddPreloader(Preloader preloader);
  // Loads the address and caches the result under it; a failure is logged, and an address
  // that another load holds fails the task with std::invalid_argument.
  Engine::Task<void> PreLoad(std::string address);

  // Loads every asset of the addresses; the callback runs once they are cached and pooled.
  ListHandle LoadListAsync(const std::vector<std::string>& addresses, std::function<void()> callback = nullptr);
  // Gives back what the list load brought in, waiting until no instance of its templates is
  // out; runs on after returning.
  void ReleaseList(const ListHandle& handle);

  Engine::Task<Engine::SceneInstance> LoadScene(const std::string& address, Engine::LoadSceneMode mode, bool activate = true);

  // Empties the pool and every cache, releasing the loads held; the catalogue stays loaded.
  void Destroy();

 private:
  static std::vector<Preloader>& Preloaders();
  template <class T>
  static std::optional<std::string> TypeNameOf() {
    try {
      return Engine::AssetTypes::NameOf<T>();
    } catch (const std::logic_error&) {
      return std::nullopt;  // a type no bundle can hold
    }
  }
  Engine::Object* LoadAssetOf(const std::string& address, const std::string& typeName,
                              const std::function<bool(Engine::Object*)>& isType);
  Engine::Object* FormCacheObject(const std::string& guid) const;
  std::optional<std::string> StartReferenceLoad(Engine::AssetReference& reference, Engine::AsyncOperationHandle<>& handle);
  void OnListLoaded(const ListHandle& handle, const std::function<void()>& callback);
  Engine::Task<void> ReleaseListAsync(ListHandle handle);
  void InstallHooks();

  Engine::Ref<Tessarine::SpawnPool> spawnPool_;
};
