/*
 * Loads assets through the catalogue, remembers them in maps keyed by address or object name, and
 * feeds templates to the spawn pool. A load by address looks in the caches first and starts a new
 * load only when none answers; a loaded asset then goes through PreloadObject, which pools a
 * template or offers the asset to the registered preloaders. Handles to be released later sit in
 * loadMap and preloadHandle, while preloadMap notes what was started so that it is not started
 * twice. List loads and PreLoad finish later and write to the same maps. Giving back runs the
 * other way: pools go first, handles last.
 */
#include "assets/LoadMgr.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "assets/Kelvarn.h"
#include "assets/SpawnHooks.h"
#include "assets/SpawnPool.h"
#include "engine/catalog/CatalogException.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/task/TaskWaits.h"
#include "foundation/Debuger.h"
#include "foundation/LocaraHelper.h"

namespace {

// Inner blanks stay: "  a b " has its first non-blank at 2 and its last at 4, so three characters,
// "a b", are kept. Text of blanks alone must return early, because substr with npos as its start
// would throw.
std::string Trim(const std::string& text) {
  constexpr const char* kBlanks = " \t\n\r\f\v";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Swapping with a fresh container also gives up the old storage, which clear need not do. The old
// elements are destroyed after the swap, so code run by their destructors finds the container
// already empty.
template <class Map>
void Empty(Map& map) {
  Map().swap(map);
}

}  // namespace

// The pool object is made before the hooks go in, so a spawn helper never reaches a loader without
// one.
LoadMgr::LoadMgr() {
  spawnPool();
  InstallHooks();
}

LoadMgr& LoadMgr::Ins() {
  static LoadMgr* ins = [] {
    auto* loader = new LoadMgr();
    // An engine reset empties the catalogue and destroys the pool object; the loader starts
    // over with it.
    Engine::AddResetHandler([loader] {
      // Handles are dropped here without a release, as the reset has emptied the catalogue they
      // came from. spawnPool_ is left alone: the reference reads as null once its object is
      // destroyed, and spawnPool() then makes another.
      loader->resList.reset();
      loader->init = false;
      Empty(loader->preloadMap);
      Empty(loader->loadMap);
      Empty(loader->preloadAssetsMap);
      Empty(loader->preloadHandle);
    });
    return loader;
  }();
  return *ins;
}

// The hooks keep a bare pointer to this loader, so it has to outlive them or be replaced by a
// later loader's hooks. Ins() meets this by never deleting its instance.
void LoadMgr::InstallHooks() {
  SpawnHooks::loadFunc = [this](Engine::GameObject* prefab, Engine::Vector3 pos, Engine::Quaternion rot) {
    return LoadInPool(prefab, pos, rot);
  };
  SpawnHooks::removeFunc = [this](Engine::GameObject* go) { RemoveToPool(go); };
}

Tessarine::SpawnPool& LoadMgr::spawnPool() {
  // The pool object lives for the whole run; only an engine reset takes it away.
  if (spawnPool_ == nullptr) {
    auto* pool = Tessarine::Kelvarn::Pools.Create("Res");
    pool->set_dontDestroyOnLoad(true);
    spawnPool_ = pool;
  }
  return *spawnPool_;
}

// --- content catalogue

void LoadMgr::LoadContentCatalogAsync() {
  if (init) return;
  const std::string path = LocaraHelper::GetResPath(LocaraHelper::RuntimePath() + "/catalog.json");
  // Bundles stay named under the packaged folder even when the catalogue comes from an
  // update: the location transform then finds each bundle's newest copy, and the bundles an
  // update did not change are read from the packaged content.
  auto handle = Engine::Catalog::LoadContentCatalogAsync(path, false, LocaraHelper::RuntimePath());
  auto locator = handle.WaitForCompletion();
  const bool loaded = handle.Status() == Engine::AsyncOperationStatus::Succeeded && locator != nullptr;
  // Copied out before the release below, after which the handle can no longer be asked for its
  // error.
  const std::string error = handle.error();
  Engine::Catalog::Release(handle);
  if (!loaded) {
    // Not latched: the next call tries again, perhaps with a repaired or updated copy.
    Engine::Log::Error("the content catalogue " + path + " cannot be loaded: " + error);
    return;
  }
  resList = locator;
  init = true;
}

void LoadMgr::RemoveResourceLocators() {
  if (init) Engine::Catalog::RemoveResourceLocator(resList);
  init = false;
}

bool LoadMgr::Has(const std::string& address, const std::string& typeName) const {
  if (!resList) return false;
  std::vector<Engine::ResourceLocation> locations;
  return resList->Locate(address, typeName, locations);
}

std::optional<std::string> LoadMgr::GuidToName(const std::string& key, const std::string& typeName) const {
  if (!resList) return std::string();
  std::vector<Engine::ResourceLocation> locations;
  if (!resList->Locate(key, typeName, locations) || locations.empty()) return std::nullopt;
  return locations.front().PrimaryKey;
}

// --- loads by address

Engine::Object* LoadMgr::LoadAssetOf(const std::string& rawAddress, const std::string& typeName,
                                     const std::function<bool(Engine::Object*)>& isType) {
  // The order of the lookups matters: finished assets by object name, then held loads, then
  // started ones. A wrong type throws only in the first; the other two give null through asType. A
  // cached entry whose asset was destroyed gives null and starts no new load.
  const std::string address = Trim(rawAddress);
  if (!Has(address, typeName)) return nullptr;
  auto asType = [&](Engine::Object* o) { return o != nullptr && isType(o) ? o : nullptr; };

  if (auto cached = preloadAssetsMap.find(address); cached != preloadAssetsMap.end()) {
    Engine::Object* o = cached->second.get();
    if (o != nullptr && !isType(o))
      throw std::logic_error("invalid cast: the asset cached as '" + address + "' is not a " +
                             (typeName.empty() ? std::string("Object") : typeName));
    return o;
  }
  if (auto held = loadMap.find(address); held != loadMap.end()) return asType(held->second.Result());
  if (auto started = preloadMap.find(address); started != preloadMap.end()) {
    auto& handle = started->second;
    if (handle.Status() == Engine::AsyncOperationStatus::Succeeded) return asType(handle.Result());
    // A failed load is never retried; a stale handle gives way to a new load below.
    if (handle.IsValid()) return asType(handle.WaitForCompletion());
  }

  auto handle = Engine::Catalog::LoadAssetAsync(address, typeName);
  // Recorded before the wait and left there on failure, so a later call for this address finds the
  // failed handle instead of loading again. Only a success reaches loadMap, whose handles are
  // released later.
  preloadMap[address] = handle;
  Engine::Object* result = handle.WaitForCompletion();
  if (handle.Status() != Engine::AsyncOperationStatus::Succeeded) return nullptr;
  loadMap[address] = handle;
  PreloadObject(result);
  // The key is the object's name, not the address. If "Foo" loads an object named "Bar", the next
  // request for "Foo" misses this cache and is answered from loadMap. An entry already under the
  // name is kept.
  if (result != nullptr) preloadAssetsMap.try_emplace(result->name(), result);
  return asType(result);
}

Engine::Material* LoadMgr::LoadMaterial(const std::string& address) { return LoadAsset<Engine::Material>(address); }

Engine::Texture2D* LoadMgr::LoadTexture2D(const std::string& address) { return LoadAsset<Engine::Texture2D>(address); }

Engine::GameObject* LoadMgr::LoadGameObject(const std::string& address) { return LoadAsset<Engine::GameObject>(address); }

// Only preloadMap is searched, so an asset brought in by PreLoad or by a list load is not found
// here.
Engine::Object* LoadMgr::FormCacheObject(const std::string& guid) const {
  const auto address = GuidToName(guid, "GameObject");
  if (!address || address->empty()) return nullptr;
  auto started = preloadMap.find(*address);
  return started == preloadMap.end() ? nullptr : started->second.Result();
}

// A load that PreLoad is still waiting for stands only in loadMap and does not count until its
// result is cached.
bool LoadMgr::IsLoaded(const std::string& rawAddress) const {
  const std::string address = Trim(rawAddress);
  return preloadAssetsMap.count(address) != 0 || preloadMap.count(address) != 0;
}

// --- preloading into the pool

std::vector<LoadMgr::Preloader>& LoadMgr::Preloaders() {
  // A local static is built on first use, so a preloader can register during static initialisation
  // whatever order the source files are initialised in.
  static std::vector<Preloader> preloaders;
  return preloaders;
}

void LoadMgr::AddPreloader(Preloader preloader) { Preloaders().push_back(std::move(preloader)); }

void LoadMgr::CreatePool(Engine::GameObject* prefab, const ObjectListPtr& list) {
  // The temporary reference catches a destroyed template as well as a null pointer.
  if (Engine::Ref<Engine::GameObject>(prefab) == nullptr) return;
  auto& pool = spawnPool();
  if (pool.GetPrefabPool(prefab) != nullptr) return;
  // Recorded only when this call makes the pool. A template that was pooled before stays out of
  // the list, so releasing the list does not take away a pool somebody else set up.
  if (list) list->emplace_back(prefab);
  auto record = std::make_shared<Tessarine::PrefabPool>(prefab->transform());
  record->preloadTime = true;
  record->preloadAmount = 5;
  record->cullDespawned = true;
  record->preloadDelay = 0.1f;
  pool.CreatePrefabPool(record);
}

// The asset joins the list before anything is pooled, and CreatePool is called without the list so
// that a template is not recorded twice. The first preloader that returns true ends the search.
void LoadMgr::PreloadObject(Engine::Object* asset, const ObjectListPtr& list) {
  if (list) list->emplace_back(asset);
  if (auto* prefab = dynamic_cast<Engine::GameObject*>(asset)) {
    CreatePool(prefab);
  } else {
    for (const auto& preloader : Preloaders())
      if (preloader(asset, list)) break;
  }
}

// Gives the address and fills in the handle only when a load was really started; in the other
// cases the handle stays as it was. Without a catalogue GuidToName gives an empty address, which
// counts as a refusal too.
std::optional<std::string> LoadMgr::StartReferenceLoad(Engine::AssetReference& reference,
                                                       Engine::AsyncOperationHandle<>& handle) {
  if (reference.IsValid() || !reference.RuntimeKeyIsValid()) return std::nullopt;
  auto address = GuidToName(reference.AssetGUID(), "GameObject");
  if (!address || address->empty() || preloadMap.count(*address) != 0) return std::nullopt;
  try {
    handle = reference.LoadAssetAsync<Engine::GameObject>();
  } catch (const std::exception& e) {
    // Nothing has been recorded yet, so a later call may try this reference again.
    Engine::Log::Error(e.what());
    return std::nullopt;
  }
  // The entry in preloadMap blocks a second start, and the one in loadMap gets the handle released
  // by ReleaseListAsync or Destroy.
  preloadMap[*address] = handle;
  loadMap[*address] = handle;
  return address;
}

void LoadMgr::PreloadInPool(Engine::AssetReference& reference, const ObjectListPtr& list) {
  Engine::AsyncOperationHandle<> handle;
  const auto address = StartReferenceLoad(reference, handle);
  if (!address) return;
  // The callback holds its own copy of the address and a share of the list, because both must last
  // until the load completes. After a failure the entries in both maps remain, so the address is
  // not started again from a reference.
  handle.Completed([this, address = *address, list](Engine::AsyncOperationHandle<> done) {
    if (done.Status() != Engine::AsyncOperationStatus::Succeeded) {
      Engine::Log::Error(address + "   加载失败");
      return;
    }
    CreatePool(dynamic_cast<Engine::GameObject*>(done.Result()), list);
  });
}

void LoadMgr::PreloadInPoolWait(Engine::AssetReference& reference) {
  Engine::AsyncOperationHandle<> handle;
  if (!StartReferenceLoad(reference, handle)) return;
  // A null result or one that is no GameObject casts to null, and then nothing is pooled.
  if (auto* prefab = dynamic_cast<Engine::GameObject*>(handle.WaitForCompletion())) CreatePool(prefab);
}

Engine::Task<void> LoadMgr::PreLoad(std::string rawAddress) {
  if (preloadAssetsMap.count(rawAddress) != 0) co_return;
  const std::string address = Trim(rawAddress);
  // Checked before the load starts, so that a refused call leaves no load behind.
  if (loadMap.count(address) != 0)
    throw std::invalid_argument("An item with the same key has already been added. Key: " + address);
  auto handle = Engine::Catalog::LoadAssetAsync(address);
  // Entered before the wait, so a second PreLoad of the address made meanwhile is refused by the
  // check above.
  loadMap[address] = handle;
  bool failed = false;
  auto loaded = handle.AsTask();
  try {
    co_await loaded;
  } catch (const std::exception&) {
    failed = true;
  }
  if (failed || handle.Status() != Engine::AsyncOperationStatus::Succeeded) {
    // Unlike a failure in LoadAssetOf, this one leaves no entry behind, and the address can be
    // preloaded again.
    loadMap.erase(address);
    Debuger::LogError("找不到-->" + address);
    Engine::Catalog::Release(handle);
    co_return;
  }
  Engine::Object* result = handle.Result();
  PreloadObject(result);
  preloadAssetsMap.try_emplace(address, result);
}

// --- spawning and giving back

Engine::GameObject* LoadMgr::LoadInPool(Engine::GameObject* prefab, Engine::Vector3 position,
                                        Engine::Quaternion rotation) {
  try {
    auto* inst = spawnPool().Spawn(prefab, position, rotation);
    return inst ? inst->gameObject() : nullptr;
  } catch (const std::exception& e) {
    Engine::Log::Error(e.what());
    return nullptr;
  }
}

Engine::GameObject* LoadMgr::LoadInPool(const std::string& prefabName, Engine::Vector3 position,
                                        Engine::Quaternion rotation) {
  auto* inst = spawnPool().Spawn(prefabName, position, rotation);
  return inst ? inst->gameObject() : nullptr;
}

Engine::GameObject* LoadMgr::Get(const std::string& address, Engine::Vector3 position, Engine::Quaternion rotation) {
  auto* prefab = LoadGameObject(Trim(address));
  return prefab ? LoadInPool(prefab, position, rotation) : nullptr;
}

Engine::GameObject* LoadMgr::Get(const std::string& address) {
  return Get(address, Engine::Vector3::zero, Engine::Quaternion::identity);
}

void LoadMgr::RemoveToPool(Engine::GameObject* go) {
  if (Engine::Ref<Engine::GameObject>(go) == nullptr) return;
  // Without its pool object (gone with an engine reset, which may still be giving objects
  // back) there is nothing to give back to; a new pool would hold no template either.
  Tessarine::SpawnPool* pool = spawnPool_.get();
  if (pool == nullptr || pool->prefabs.Count() == 0) {
    Engine::Object::Destroy(go);
    return;
  }
  pool->Despawn(go->transform(), pool->transform());
}

// --- list loads

LoadMgr::ListHandle LoadMgr::LoadListAsync(const std::vector<std::string>& addresses, std::function<void()> callback) {
  // Unlike loads by address, which give null without a catalogue, list and scene loads bring it in
  // themselves.
  LoadContentCatalogAsync();
  auto handle = Engine::Catalog::LoadAssetsAsync(addresses);
  handle.Completed([this, callback = std::move(callback)](ListHandle done) { OnListLoaded(done, callback); });
  preloadHandle.emplace_back(handle, ListPool<Engine::Ref<Engine::Object>>::Get());
  return handle;
}

void LoadMgr::OnListLoaded(const ListHandle& handle, const std::function<void()>& callback) {
  auto entry = std::find_if(preloadHandle.begin(), preloadHandle.end(), [&](const auto& e) { return e.first == handle; });
  if (entry == preloadHandle.end()) return;  // released meanwhile
  // The callback does not run after a failure. The entry stays in preloadHandle until ReleaseList
  // or Destroy takes it out.
  if (handle.Status() != Engine::AsyncOperationStatus::Succeeded) {
    Engine::Log::Error("list load failed: " + handle.error());
    return;
  }
  // A share of its own, since preloaders run in the loop and a change to preloadHandle would
  // invalidate the iterator.
  const ObjectListPtr list = entry->second;
  // An asset belongs to the first list that brought it in. If lists A and B both contain "Foo" and
  // A finishes first, B skips it: releasing B leaves "Foo" cached, releasing A removes it.
  for (Engine::Object* asset : handle.Result()) {
    // An entry destroyed meanwhile has no name to be cached or released by.
    if (asset == nullptr || preloadAssetsMap.count(asset->name()) != 0) continue;
    PreloadObject(asset, list);
    preloadAssetsMap.try_emplace(asset->name(), asset);
  }
  if (callback) callback();
}

void LoadMgr::ReleaseList(const ListHandle& handle) { ReleaseListAsync(handle).Forget(); }

Engine::Task<void> LoadMgr::ReleaseListAsync(ListHandle handle) {
  auto entry = std::find_if(preloadHandle.begin(), preloadHandle.end(), [&](const auto& e) { return e.first == handle; });
  if (entry == preloadHandle.end()) co_return;
  // The list is taken over and the entry erased before the first wait. A second release of the
  // same handle then finds nothing, a load completing late is ignored by OnListLoaded, and no
  // iterator is used after a suspension.
  const ObjectListPtr list = std::move(entry->second);
  preloadHandle.erase(entry);
  for (const auto& item : *list) {
    if (item == nullptr) continue;
    // Copied now, because the item may be destroyed while the pool's removal is awaited.
    const std::string name = item->name();
    if (auto* prefab = dynamic_cast<Engine::GameObject*>(item.get())) {
      // Waiting here keeps the handles below from being released while instances made from the
      // template are still in use.
      auto removed = spawnPool().RemovePool(prefab);
      co_await removed;
    }
    preloadAssetsMap.erase(name);
    if (auto held = loadMap.find(name); held != loadMap.end()) {
      // Forgetting the started load as well lets the address be loaded anew later.
      preloadMap.erase(name);
      if (held->second.IsValid()) Engine::Catalog::Release(held->second);
      loadMap.erase(held);
    }
  }
  if (handle.IsValid()) Engine::Catalog::Release(handle);
}

// --- scenes

Engine::Task<Engine::SceneInstance> LoadMgr::LoadScene(const std::string& address, Engine::LoadSceneMode mode,
                                                      bool activate) {
  LoadContentCatalogAsync();
  auto handle = Engine::Catalog::LoadSceneAsync(address, mode, activate, 100);
  // Awaited from a named local: this compiler destroys a lambda temporary of a co_await
  // expression twice, which released the handle's operation early.
  auto settled = Engine::Tasks::WaitUntil([handle] { return !handle.IsValid() || handle.IsDone(); });
  co_await settled;
  // Hands the load's own exception to whoever awaits the scene.
  if (handle.Status() == Engine::AsyncOperationStatus::Failed) std::rethrow_exception(handle.OperationException());
  co_return handle.Result();
}

// --- reload

void LoadMgr::Destroy() {
  // The pool goes first, since its instances use the assets whose handles are released next.
  // preloadMap needs no release of its own: its successful handles are copies of those in loadMap,
  // and releasing both would release a load twice.
  spawnPool().CleanUp();
  for (auto& [handle, list] : preloadHandle)
    if (handle.IsValid()) Engine::Catalog::Release(handle);
  for (auto& [address, handle] : loadMap)
    if (handle.IsValid()) Engine::Catalog::Release(handle);
  Empty(loadMap);
  Empty(preloadMap);
  Empty(preloadAssetsMap);
  Empty(preloadHandle);
}
