/*
 * Turns catalogue requests into queued operations: a start records a work function and returns,
 * and Update later runs the work and then delivers callbacks. The work looks its key up in the
 * registered locators, takes assets from AssetStore and leaves a result plus, where something must
 * be given back, a release action on the operation. That action runs once, when the last reference
 * goes or when the work fails. One State record, reached through S(), holds the locators, the
 * queue, the live operations and the tracked instances, without locking, so calls must stay on one
 * thread.
 */
#include "engine/catalog/Catalog.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/catalog/AssetStore.h"
#include "engine/catalog/CatalogException.h"
#include "engine/catalog/CatalogPath.h"
#include "engine/catalog/CatalogProbes.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/FrameHooks.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDescription.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {
using detail::Operation;
using OperationPtr = std::shared_ptr<Operation>;

struct State {
  std::vector<ResourceLocatorPtr> locators;
  Catalog::InternalIdTransform transform;
  std::vector<std::string> providers;
  bool instanceProvider = false;
  bool initialized = false;
  std::uint64_t nextId = 1;
  // Every valid operation, by id (what Release(Object*) and Reset look through).
  std::map<std::uint64_t, OperationPtr> live;
  // Operations running or with callbacks to deliver, in start order.
  std::vector<OperationPtr> pending;
  // Tracked instances: the instance's handle -> the instantiation.
  std::map<std::pair<std::uint32_t, std::uint32_t>, OperationPtr> instances;
  // Set while Update runs, so that a work function or callback that calls Update again returns at
  // once instead of starting a nested pass.
  bool updating = false;
};

State& S() {
  // Never destroyed: operations alive at exit must not outlive the state they use.
  static State& state = *new State;
  return state;
}

// Runs on the first start or locator registration, and again after MarkNotInitialized or Reset.
// The provider list is assigned rather than appended to, so initialising again leaves no
// duplicates.
void EnsureInitialized() {
  auto& s = S();
  if (s.initialized) return;
  s.initialized = true;
  s.providers = {"AssetBundle"};
  for (auto& name : AssetTypes::Names()) s.providers.push_back(name);
  s.providers.push_back("Scene");
  s.instanceProvider = true;
}

// Slot and generation together form the key, so two handles that share a slot but differ in
// generation are separate entries.
std::pair<std::uint32_t, std::uint32_t> InstanceKey(const Object* o) {
  return {o->handle().slot, o->handle().generation};
}

// An operation is held through the key it was started with or through the primary key of a
// location found at its start. A load started by another key of the same asset is therefore held
// too.
bool IsHeld(const Operation& op) {
  if (CatalogProbes::IsHeld(op.key)) return true;
  for (auto& k : op.locatedKeys)
    if (CatalogProbes::IsHeld(k)) return true;
  return false;
}

void CheckFailures(const Operation& op) {
  CatalogProbes::CheckFailure(op.key);
  for (auto& k : op.locatedKeys)
    if (k != op.key) CatalogProbes::CheckFailure(k);
}

std::vector<ResourceLocation> LocateOrEmpty(std::string_view key, std::string_view type) {
  std::vector<ResourceLocation> locations;
  Catalog::Locate(key, type, locations);
  return locations;
}

std::vector<std::string> PrimaryKeys(const std::vector<ResourceLocation>& locations) {
  std::vector<std::string> keys;
  for (auto& l : locations) keys.push_back(l.PrimaryKey);
  return keys;
}

// Only queues the work and never runs it, so callers can still set priority, autoRelease and
// locatedKeys on the returned operation before the next Update. Ids only grow, which makes the
// order of the live map the order of starting.
OperationPtr Start(std::string key, std::function<void(Operation&)> work) {
  EnsureInitialized();
  auto& s = S();
  auto op = std::make_shared<Operation>();
  op->id = s.nextId++;
  op->key = std::move(key);
  op->work = std::move(work);
  s.live[op->id] = op;
  op->queued = true;
  s.pending.push_back(op);
  return op;
}

[[noreturn]] void NotFound(const std::string& key, const std::string& type) {
  throw CatalogException("Catalog: no location for key \"" + key + "\"" +
                         (type.empty() ? std::string() : " of type \"" + type + "\""));
}

void RunCallbacks(Operation& op) {
  // The list is moved out first, because a callback may release the operation, and
  // ReleaseOperation clears op.callbacks while this loop is still walking.
  auto callbacks = std::move(op.callbacks);
  op.callbacks.clear();
  for (auto& callback : callbacks) {
    // Checked before each callback: once one of them releases the operation, the remaining ones
    // are not called. A callback that throws is logged and does not stop the others.
    if (!op.valid) return;
    try {
      callback();
    } catch (const std::exception& e) {
      Log::Exception(std::string("Catalog: a completion callback failed: ") + e.what());
    } catch (...) {
      Log::Exception("Catalog: a completion callback failed");
    }
  }
}

// Ends the operation whatever its reference count; counting is left to Catalog::Release. The
// caller must pass a pointer that is not the one stored in the live map, since that entry is
// erased here.
void ReleaseOperation(const OperationPtr& op) {
  auto& s = S();
  op->valid = false;
  op->callbacks.clear();
  s.live.erase(op->id);
  // The action is moved out before the call, so it cannot run a second time if releasing leads
  // back here. The result is cleared only afterwards.
  if (op->done && op->release) {
    auto release = std::move(op->release);
    release(*op);
  }
  op->result.reset();
}

std::string ReadCatalogFile(const std::string& path) {
  std::error_code ec;
  std::ifstream in(path, std::ios::binary);
  if (!std::filesystem::is_regular_file(path, ec) || !in)
    throw CatalogException("Catalog: the catalogue file \"" + path + "\" cannot be read");
  // The size is compared before the content is read, so an oversized file is refused without being
  // loaded into memory. A file of exactly kMaxBytes is accepted.
  if (const auto size = std::filesystem::file_size(path, ec); !ec && size > ResourceLocator::kMaxBytes)
    throw CatalogException("Catalog: the catalogue file \"" + path + "\" has " + std::to_string(size) +
                           " bytes, more than the " + std::to_string(ResourceLocator::kMaxBytes) +
                           " a catalogue may have");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

// One asset's load: holds the asset until released.
std::function<void(Operation&)> LoadWork(std::string key, std::string type) {
  return [key = std::move(key), type = std::move(type)](Operation& op) {
    auto locations = LocateOrEmpty(key, type);
    if (locations.empty()) NotFound(key, type);
    // Copied, because the release action outlives the local vector and must give back the same
    // location that was acquired, even if the locators have changed by then.
    const ResourceLocation location = locations.front();
    Object* asset = AssetStore::Acquire(location);
    op.result = Ref<Object>(asset);
    op.release = [location](Operation&) { AssetStore::Release(location); };
  };
}

// Registers the frame update and the reset handler during static initialisation, so no explicit
// set-up call is needed.
const bool kHooked = [] {
  FrameHooks::Add(FramePhase::Catalog, [] { Catalog::Update(); });
  AddResetHandler([] { Catalog::Reset(); });
  return true;
}();
}  // namespace

namespace detail {
// Runs the work at most once and records how it ended. Exceptions from the work are caught here
// and kept on the operation, so one failed load does not stop Update from running the rest. A held
// operation returns with done still false, which is how Update knows to queue it again.
void FinishOperation(Operation& op) {
  if (op.done || !op.valid) return;
  if (IsHeld(op)) {
    Log::Warning("Catalog: \"" + op.key + "\" is held running; the wait ends without a result");
    return;
  }
  try {
    // Forced failures are thrown before the work starts, so such an operation has acquired
    // nothing.
    CheckFailures(op);
    if (op.work) op.work(op);
    op.status = AsyncOperationStatus::Succeeded;
  } catch (...) {
    op.status = AsyncOperationStatus::Failed;
    op.exception = std::current_exception();
    op.error = "Catalog: \"" + op.key + "\" failed";
    try {
      // Rethrown only to read the message. An exception not derived from std::exception keeps the
      // general text set above.
      throw;
    } catch (const std::exception& e) {
      op.error = e.what();
    } catch (...) {
    }
    op.result.reset();
    // A failed operation holds nothing: give back what the work took before it failed.
    if (op.release) std::exchange(op.release, nullptr)(op);
  }
  // Dropping the work frees what it captured, such as the scene handle an unload keeps.
  op.work = nullptr;
  op.done = true;
}

void QueueCallbacks(const std::shared_ptr<Operation>& op) {
  // The flag keeps an operation from standing in the queue twice, which would run through it twice
  // in one Update.
  if (op->queued) return;
  op->queued = true;
  S().pending.push_back(op);
}
}  // namespace detail

AsyncOperationHandle<ResourceLocatorPtr> Catalog::LoadContentCatalogAsync(const std::string& path,
                                                                          bool autoReleaseHandle,
                                                                          const std::string& bundleFolder) {
  auto op = Start(path, [path, bundleFolder](Operation& op) {
    // The catalogue file is described as a location of its own, so the location transform can
    // redirect it just as it does bundles.
    ResourceLocation location;
    location.PrimaryKey = path;
    location.InternalId = path;
    location.ResourceType = "ContentCatalog";
    const std::string file = TransformInternalId(location);
    // Bundles are named relative to the catalogue as it was asked for (not as the transform
    // found it), so that the location transform resolves each of them on its own.
    auto locator = ResourceLocator::FromJson(ReadCatalogFile(file), file,
                                             bundleFolder.empty() ? CatalogPath::Folder(path) : bundleFolder);
    op.result = locator;
    // Registration happens only after parsing has succeeded. No release action is set, so the
    // locator stays registered when the handle is released.
    AddResourceLocator(locator);
  });
  op->autoRelease = autoReleaseHandle;
  return AsyncOperationHandle<ResourceLocatorPtr>(op);
}

void Catalog::AddResourceLocator(ResourceLocatorPtr locator) {
  EnsureInitialized();
  if (locator) S().locators.push_back(std::move(locator));
}

void Catalog::RemoveResourceLocator(const ResourceLocatorPtr& locator) { std::erase(S().locators, locator); }

void Catalog::ClearResourceLocators() { S().locators.clear(); }

std::vector<ResourceLocatorPtr> Catalog::ResourceLocators() { return S().locators; }

bool Catalog::Locate(std::string_view key, std::string_view typeName, std::vector<ResourceLocation>& locations) {
  // Locators are asked in order of registration and the first match ends the search, so an earlier
  // locator hides later ones for the same key and type.
  for (auto& locator : S().locators)
    if (locator->Locate(key, typeName, locations)) return true;
  locations.clear();
  return false;
}

AsyncOperationHandle<std::vector<ResourceLocation>> Catalog::LoadResourceLocationsAsync(const std::string& key,
                                                                                       const std::string& typeName) {
  auto op = Start(key, [key, typeName](Operation& op) { op.result = LocateOrEmpty(key, typeName); });
  return AsyncOperationHandle<std::vector<ResourceLocation>>(op);
}

AsyncOperationHandle<> Catalog::LoadAssetAsync(const std::string& key, const std::string& typeName) {
  auto op = Start(key, LoadWork(key, typeName));
  // This lookup only supplies the keys for the probes. The work looks the key up again when it
  // runs, so a locator registered in between still counts.
  op->locatedKeys = PrimaryKeys(LocateOrEmpty(key, typeName));
  return AsyncOperationHandle<>(op);
}

AsyncOperationHandle<std::vector<Object*>> Catalog::LoadAssetsAsync(const std::vector<std::string>& keys,
                                                                   std::function<void(Object*)> perAsset) {
  auto unionOf = [keys] {
    std::vector<ResourceLocation> all;
    for (auto& key : keys)
      for (auto& l : LocateOrEmpty(key, {})) {
        // Two locations are the same asset when bundle, id and type all agree, so an asset named
        // by both its address and its GUID is loaded once. Scenes are left out because they are
        // not loaded as assets.
        const bool seen = std::any_of(all.begin(), all.end(), [&](const ResourceLocation& o) {
          return o.BundleInternalId == l.BundleInternalId && o.InternalId == l.InternalId &&
                 o.ResourceType == l.ResourceType;
        });
        if (!seen && l.ResourceType != "Scene") all.push_back(l);
      }
    return all;
  };
  std::string name;
  // Joins the keys for messages and probes: "a" and "b" give "a,b".
  for (auto& key : keys) name += (name.empty() ? "" : ",") + key;
  auto op = Start(name, [unionOf, name, perAsset](Operation& op) {
    const auto locations = unionOf();
    if (locations.empty()) NotFound(name, {});
    auto taken = std::make_shared<std::vector<ResourceLocation>>();
    // Set before the first acquire and sharing the growing list, so a failure part way gives back
    // exactly what was taken. If the third of three locations fails, the first two are released.
    op.release = [taken](Operation&) {
      for (auto& l : *taken) AssetStore::Release(l);
    };
    std::vector<Ref<Object>> objects;
    for (auto& l : locations) {
      CatalogProbes::CheckFailure(l.PrimaryKey);
      objects.emplace_back(AssetStore::Acquire(l));
      taken->push_back(l);
    }
    op.result = objects;
    // Runs inside the work, so an exception from perAsset fails the whole operation and releases
    // all its assets.
    if (perAsset)
      for (auto& o : objects) perAsset(o.get());
  });
  op->locatedKeys = PrimaryKeys(unionOf());
  return AsyncOperationHandle<std::vector<Object*>>(op);
}

AsyncOperationHandle<SceneInstance> Catalog::LoadSceneAsync(const std::string& key, LoadSceneMode mode,
                                                           bool activateOnLoad, int priority) {
  auto op = Start(key, [key, mode, activateOnLoad](Operation& op) {
    auto locations = LocateOrEmpty(key, "Scene");
    if (locations.empty()) NotFound(key, "Scene");
    const ResourceLocation& location = locations.front();
    const auto entry = AssetStore::ReadEntry(location);
    CatalogProbes::CountLoad(location.PrimaryKey);
    nlohmann::json description = nlohmann::json::object();
    description["objects"] = entry.value("objects", nlohmann::json::array());
    auto roots = SceneDescription::ReadSceneJson(description, location.BundleInternalId + ": " + location.InternalId);
    auto data = std::make_shared<SceneInstanceData>();
    data->name = location.InternalId;
    data->mode = mode;
    // Without activation the root objects are kept in pendingRoots until ActivateAsync hands them
    // to the SceneManager or an unload destroys them. No release action is set on either path;
    // UnloadSceneAsync is what takes the scene down.
    if (activateOnLoad) {
      data->scene = SceneManager::LoadSceneObjects(data->name, roots, mode);
      data->activated = true;
    } else {
      data->pendingRoots.assign(roots.begin(), roots.end());
    }
    op.result = SceneInstance(data);
  });
  op->priority = priority;
  op->locatedKeys = PrimaryKeys(LocateOrEmpty(key, "Scene"));
  return AsyncOperationHandle<SceneInstance>(op);
}

const std::string& SceneInstance::name() const {
  static const std::string none;
  return data_ ? data_->name : none;
}

AsyncOperationHandle<void> SceneInstance::ActivateAsync() const {
  // The shared data is captured rather than this, so the SceneInstance may go away before the work
  // runs.
  auto data = data_;
  auto op = Start(data ? data->name : std::string(), [data](Operation&) {
    if (!data) throw CatalogException("Catalog: activation of an empty scene instance");
    // Tested when the work runs, so of two queued activations the second succeeds without loading
    // the objects again.
    if (data->activated) return;
    std::vector<GameObject*> roots;
    for (auto& r : data->pendingRoots)
      if (GameObject* go = r.get()) roots.push_back(go);
    data->pendingRoots.clear();
    data->scene = SceneManager::LoadSceneObjects(data->name, roots, data->mode);
    data->activated = true;
  });
  return AsyncOperationHandle<void>(op);
}

void SceneInstance::Activate() const { ActivateAsync().ReleaseWhenDone(); }

AsyncOperationHandle<SceneInstance> Catalog::UnloadSceneAsync(const AsyncOperationHandle<>& sceneLoad,
                                                             bool autoReleaseHandle) {
  auto op = Start(sceneLoad.IsValid() ? sceneLoad.operation()->key : std::string(), [sceneLoad, autoReleaseHandle](Operation& op) {
    // Checked when the unload runs: an unload started earlier may have released it meanwhile.
    if (!sceneLoad.IsValid()) throw CatalogException("Catalog: unloading a scene through an invalid handle");
    // The load may still be waiting in the queue, so it is finished first; otherwise there would
    // be no scene data to unload.
    if (!sceneLoad.IsDone()) sceneLoad.WaitForCompletion();
    const SceneInstance instance = sceneLoad.ResultAs<SceneInstance>();
    if (auto data = instance.data()) {
      if (data->activated) {
        SceneManager::UnloadScene(data->scene);
      } else {
        for (auto& r : data->pendingRoots)
          if (GameObject* go = r.get()) Object::DestroyImmediate(go);
        data->pendingRoots.clear();
      }
      data->scene = Scene();
    }
    op.result = instance;
    if (autoReleaseHandle) Catalog::Release(sceneLoad);
  });
  return AsyncOperationHandle<SceneInstance>(op);
}

AsyncOperationHandle<GameObject*> Catalog::InstantiateAsync(const std::string& key, Vector3 position,
                                                           Quaternion rotation, Transform* parent, bool trackHandle) {
  Ref<Transform> parentRef(parent);
  // Remembers whether a parent was asked for. By the time the work runs, an empty parentRef alone
  // could mean either no parent or one destroyed since the start.
  const bool hasParent = parent != nullptr;
  auto op = Start(key, [key, position, rotation, parentRef, hasParent, trackHandle](Operation& op) {
    if (!S().instanceProvider) throw CatalogException("Catalog: no instance provider");
    if (hasParent && !parentRef) throw CatalogException("Catalog: the parent of \"" + key + "\" is destroyed");
    auto locations = LocateOrEmpty(key, "GameObject");
    if (locations.empty()) NotFound(key, "GameObject");
    const ResourceLocation location = locations.front();
    // The cast relies on the lookup above having asked for type "GameObject".
    auto* prefab = static_cast<GameObject*>(AssetStore::Acquire(location));
    GameObject* instance = nullptr;
    try {
      instance = Object::Instantiate(prefab, position, rotation, parentRef.get());
    } catch (...) {
      // The release action is not set yet at this point, so the template must be given back here
      // by hand.
      AssetStore::Release(location);
      throw;
    }
    Ref<GameObject> instanceRef(instance);
    op.result = Ref<Object>(instance);
    // Computed now, because the instance may already be destroyed when the release action needs
    // its key.
    const auto instanceKey = instance ? InstanceKey(instance) : std::pair<std::uint32_t, std::uint32_t>{};
    op.release = [location, instanceRef, instanceKey](Operation&) {
      S().instances.erase(instanceKey);
      if (GameObject* go = instanceRef.get()) Object::DestroyImmediate(go);
      AssetStore::Release(location);
    };
    // The work receives only a reference, so the owning pointer is fetched from the live map.
    if (trackHandle && instance) S().instances[instanceKey] = S().live[op.id];
  });
  op->locatedKeys = PrimaryKeys(LocateOrEmpty(key, "GameObject"));
  return AsyncOperationHandle<GameObject*>(op);
}

bool Catalog::ReleaseInstance(GameObject* instance) {
  if (!instance) return false;
  auto& s = S();
  auto it = s.instances.find(InstanceKey(instance));
  if (it == s.instances.end()) return false;
  // Copied before the erase, which would otherwise destroy the pointer in use. The operation is
  // then ended regardless of remaining references, so other handles to it become invalid.
  OperationPtr op = it->second;
  s.instances.erase(it);
  if (op->valid) ReleaseOperation(op);
  return true;
}

void Catalog::Release(const AsyncOperationHandle<>& handle) {
  if (!handle.IsValid()) return;
  const OperationPtr& op = handle.operation();
  if (--op->references > 0) return;
  ReleaseOperation(op);
}

bool Catalog::Release(Object* asset) {
  if (!asset) return false;
  auto& s = S();
  // Walks from the highest id down, so the newest load goes first: if operations 3 and 7 both hold
  // the asset, 7 loses a reference. Group loads store a vector as their result, so the cast skips
  // them.
  for (auto it = s.live.rbegin(); it != s.live.rend(); ++it) {
    const OperationPtr& op = it->second;
    auto* ref = std::any_cast<Ref<Object>>(&op->result);
    if (op->done && ref && ref->get() == asset) {
      Release(AsyncOperationHandle<>(op));
      return true;
    }
  }
  return false;
}

void Catalog::SetInternalIdTransform(InternalIdTransform transform) { S().transform = std::move(transform); }

const Catalog::InternalIdTransform& Catalog::internalIdTransform() { return S().transform; }

std::string Catalog::TransformInternalId(const ResourceLocation& location) {
  auto& transform = S().transform;
  return transform ? transform(location) : location.InternalId;
}

std::vector<std::string> Catalog::ResourceProviders() { return S().providers; }
void Catalog::ClearResourceProviders() { S().providers.clear(); }
bool Catalog::hasInstanceProvider() { return S().instanceProvider; }
void Catalog::DropInstanceProvider() { S().instanceProvider = false; }
bool Catalog::initialized() { return S().initialized; }
void Catalog::MarkNotInitialized() {
  S().initialized = false;
  // Initialised anew, the catalogue reads its bundles anew too.
  AssetStore::ForgetBundles();
}

void Catalog::Update() {
  auto& s = S();
  if (s.updating) return;
  s.updating = true;
  // The queue is taken whole, so operations started by work or callbacks wait for the next Update
  // and cannot keep this one going forever.
  auto due = std::move(s.pending);
  s.pending.clear();
  // The stable sort keeps starting order among equal priorities.
  std::stable_sort(due.begin(), due.end(),
                   [](const OperationPtr& a, const OperationPtr& b) { return a->priority > b->priority; });
  for (auto& op : due) {
    op->queued = false;
    if (!op->valid) continue;
    if (!op->done) detail::FinishOperation(*op);
    if (!op->done) {  // held by the probes
      detail::QueueCallbacks(op);
      continue;
    }
  }
  // A second pass, so callbacks run only after the work of the whole batch. It also serves
  // operations that were already finished and were queued just for their callbacks.
  for (auto& op : due) {
    if (!op->valid || !op->done) continue;
    RunCallbacks(*op);
    if (op->autoRelease && op->valid) {
      // Forces the count to one, so the Release below is the final one.
      op->references = 1;
      Release(AsyncOperationHandle<>(op));
    }
  }
  s.updating = false;
}

std::size_t Catalog::pendingCount() {
  std::size_t n = 0;
  for (auto& op : S().pending)
    if (op->valid) ++n;
  return n;
}

std::size_t Catalog::loadedAssetCount() { return AssetStore::loadedCount(); }

void Catalog::Reset() {
  auto& s = S();
  auto live = std::move(s.live);
  s.live.clear();
  s.pending.clear();
  s.instances.clear();
  // Release actions are dropped, not run, because AssetStore::Clear below empties the store in one
  // go. Marking the operations invalid makes handles still held elsewhere harmless to release.
  // nextId is kept, so ids are not reused.
  for (auto& [id, op] : live) {
    op->valid = false;
    op->callbacks.clear();
    op->release = nullptr;
    op->result.reset();
  }
  AssetStore::Clear();
  s.locators.clear();
  s.transform = nullptr;
  s.providers.clear();
  s.instanceProvider = false;
  s.initialized = false;
  CatalogProbes::Reset();
}

}  // namespace Engine
