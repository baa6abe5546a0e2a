#pragma once
// The asset catalogue: assets, object templates and scenes in bundles on disk, found by key
// (address or GUID) through the registered resource locators. Forms of catalog.json and of
// bundles: docs/engine-catalog.md.
//
//   auto catalog = Engine::Catalog::LoadContentCatalogAsync(folder + "/catalog.json");
//   catalog.WaitForCompletion();            // or let the next frame finish it
//   Engine::Catalog::Release(catalog);      // the locator stays registered
//   auto load = Engine::Catalog::LoadAssetAsync<Engine::GameObject>("Cube");
//   load.Completed([](auto h) { if (h.Status() == AsyncOperationStatus::Succeeded) ... h.Result(); });
//   ...
//   Engine::Catalog::Release(load);         // the last release of "Cube" unloads it
//
// Every start returns at once with a running operation; work and completion callbacks happen
// in the catalogue's update in FramePhase::Catalog, in order of priority (higher first) then
// start. Failures (unknown key or type, missing or damaged bundle, forced failure) make the
// operation fail with a CatalogException whose message names the key and the file; nothing
// throws from the start itself except AssetReference::LoadAssetAsync on a reference that
// already holds a load. Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/catalog/AssetTypes.h"
#include "engine/catalog/AsyncOperationHandle.h"
#include "engine/catalog/ResourceLocation.h"
#include "engine/catalog/ResourceLocator.h"
#include "engine/catalog/SceneInstance.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine {

class Transform;

class Catalog {
 public:
  using InternalIdTransform = std::function<std::string(const ResourceLocation&)>;

  // --- content catalogues and locators
  // Reads a catalogue file; on success its locator is registered (after the ones already
  // registered). With autoReleaseHandle the handle is released after its callbacks ran.
  // Bundle paths in the file are relative to `bundleFolder`, by default the folder of `path`:
  // a catalogue read from an updated copy names its bundles under the packaged folder, so
  // that the location transform finds each bundle's own newest copy.
  static AsyncOperationHandle<ResourceLocatorPtr> LoadContentCatalogAsync(const std::string& path,
                                                                           bool autoReleaseHandle = false,
                                                                           const std::string& bundleFolder = {});
  static void AddResourceLocator(ResourceLocatorPtr locator);
  static void RemoveResourceLocator(const ResourceLocatorPtr& locator);
  static void ClearResourceLocators();
  static std::vector<ResourceLocatorPtr> ResourceLocators();

  // --- lookups (keys are addresses or GUIDs; an empty type name means any type)
  // The locations of the first registered locator that has the key for the type.
  static bool Locate(std::string_view key, std::string_view typeName, std::vector<ResourceLocation>& locations);
  // The same as an operation (its result: std::vector<ResourceLocation>, empty when none;
  // a key found nowhere is no failure).
  static AsyncOperationHandle<std::vector<ResourceLocation>> LoadResourceLocationsAsync(const std::string& key,
                                                                                        const std::string& typeName = {});
  template <class T>
  static AsyncOperationHandle<std::vector<ResourceLocation>> LoadResourceLocationsAsync(const std::string& key) {
    return LoadResourceLocationsAsync(key, AssetTypes::NameOf<T>());
  }

  // --- asset loads
  // By key for a type name ("" any type): the first location found.
  static AsyncOperationHandle<> LoadAssetAsync(const std::string& key, const std::string& typeName = {});
  template <class T>
  static AsyncOperationHandle<T*> LoadAssetAsync(const std::string& key) {
    return LoadAssetAsync(key, AssetTypes::NameOf<T>()).template Convert<T*>();
  }
  // Every location of every key (any type), as one union in key order, each asset once;
  // keys found nowhere are skipped, but none found at all fails. `perAsset` is called for
  // each loaded object, in order, when the work is done. Result: std::vector<Object*>.
  static AsyncOperationHandle<std::vector<Object*>> LoadAssetsAsync(const std::vector<std::string>& keys,
                                                                   std::function<void(Object*)> perAsset = nullptr);

  // --- scenes
  static AsyncOperationHandle<SceneInstance> LoadSceneAsync(const std::string& key,
                                                           LoadSceneMode mode = LoadSceneMode::Single,
                                                           bool activateOnLoad = true, int priority = 100);
  // Unloads the scene of a scene load (or drops its held-back objects); with
  // autoReleaseHandle the scene load's handle is released when the unload has finished,
  // which invalidates it. An invalid handle gives a failed operation.
  static AsyncOperationHandle<SceneInstance> UnloadSceneAsync(const AsyncOperationHandle<>& sceneLoad,
                                                             bool autoReleaseHandle = true);

  // --- instances
  // A live copy of the template at `key`, at a world pose, under `parent` when given. A
  // tracked instance can be given back with ReleaseInstance. Releasing the handle destroys
  // the instance.
  static AsyncOperationHandle<GameObject*> InstantiateAsync(const std::string& key, Vector3 position,
                                                           Quaternion rotation, Transform* parent = nullptr,
                                                           bool trackHandle = true);
  // Destroys a tracked instance and releases its operation; false (and nothing done) for an
  // object the catalogue did not instantiate with tracking.
  static bool ReleaseInstance(GameObject* instance);

  // --- release
  // Drops one reference; at the last one the operation becomes invalid and gives back what
  // it holds. An invalid handle is ignored.
  static void Release(const AsyncOperationHandle<>& handle);
  // Releases one load whose result is this object (the most recent). False when none holds it.
  static bool Release(Object* asset);

  // --- location transform: location -> the id providers read (bundle and file paths).
  static void SetInternalIdTransform(InternalIdTransform transform);
  static const InternalIdTransform& internalIdTransform();
  static std::string TransformInternalId(const ResourceLocation& location);

  // --- the pieces of a host reset
  // The resource providers (one per asset type and the bundle provider); filled when the
  // catalogue initialises.
  static std::vector<std::string> ResourceProviders();
  static void ClearResourceProviders();
  static bool hasInstanceProvider();
  static void DropInstanceProvider();
  // The next use initialises the catalogue anew (providers, instance provider), and reads
  // its bundle files anew.
  static bool initialized();
  static void MarkNotInitialized();

  // --- frame and engine
  // Runs the operations that are due and delivers completion callbacks (hooked into
  // FramePhase::Catalog).
  static void Update();
  // Operations still running or with callbacks waiting.
  static std::size_t pendingCount();
  // Assets held by at least one load.
  static std::size_t loadedAssetCount();
  // Back to an empty catalogue: every operation dropped, assets unloaded, locators, the
  // transform and the probes cleared (runs on Engine::Reset()).
  static void Reset();
};

}  // namespace Engine
