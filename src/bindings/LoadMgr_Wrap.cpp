/*
 * Gives scripts the asset loader, either the shared one through Ins or a further LoadMgr from the
 * constructor. The lambdas turn script arguments into host types: object arrays into pooled lists,
 * callbacks into std::function and mode numbers into LoadSceneMode. Members that need no such step
 * are bound directly.
 */
#include <memory>
#include <vector>

#include "assets/LoadMgr.h"
#include "bindings/CatalogTypes.h"
#include "bindings/EngineTypes.h"
#include "bindings/ListConvert.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "skill/BulletAsset.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;

// Loaders made by scripts live for the rest of the run: the spawn helpers' hooks point at the
// latest one.
LoadMgr* MakeLoader() {
  // Growing this vector moves the unique_ptrs but not the loaders they own, so pointers handed out
  // earlier stay valid.
  static std::vector<std::unique_ptr<LoadMgr>> made;
  made.push_back(std::make_unique<LoadMgr>());
  // The caller gets a plain pointer and must not delete it, because the vector remains the owner.
  return made.back().get();
}

// Appends the objects in their given order to a list taken from ListPool, making an Engine::Ref
// from each raw pointer.
LoadMgr::ObjectListPtr ListOf(const std::vector<Engine::Object*>& objects) {
  auto list = ListPool<Engine::Ref<Engine::Object>>::Get();
  for (auto* o : objects) list->emplace_back(o);
  return list;
}

std::function<void()> ScriptAction(const JS::Action& action) {
  // An empty action stays an empty std::function, so LoadListAsync can tell that no callback was
  // given.
  if (!action) return {};
  return [action] { action(); };
}

}  // namespace

struct LoadMgr_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::GameObject;
    // Ins has a getter and no setter, so scripts cannot replace the shared loader through it.
    return JS::ClassBuilder<LoadMgr>()
        .Constructor([] { return MakeLoader(); })
        .StaticProperty("Ins", [] { return &LoadMgr::Ins(); })
        .Property("init", &LoadMgr::init)
        .Method("RemoveResourceLocators", &LoadMgr::RemoveResourceLocators)
        .Method("LoadInPool", [](LoadMgr& m, GameObject* prefab, Vector3 pos, Quaternion rot) {
          return m.LoadInPool(prefab, pos, rot);
        })
        .Method("PreloadInPoolWait", [](LoadMgr& m, Engine::AssetReference reference) { m.PreloadInPoolWait(reference); })
        .Method("CreatePool", [](LoadMgr& m, GameObject* prefab, std::vector<Engine::Object*> list) {
          // An empty array becomes a null list and takes nothing from ListPool; an array of three
          // objects appends three refs.
          m.CreatePool(prefab, list.empty() ? nullptr : ListOf(list));
        })
        .Method("Release", &LoadMgr::Release)
        .Method("Destroy", &LoadMgr::Destroy)
        .Method("LoadContentCatalogAsync", &LoadMgr::LoadContentCatalogAsync)
        .Method("GetBullet", &LoadMgr::GetBullet)
        .Method("IsLoaded", &LoadMgr::IsLoaded)
        .Method("LoadMaterial", &LoadMgr::LoadMaterial)
        .Method("LoadTexture2D", &LoadMgr::LoadTexture2D)
        .Method("LoadGameObject", &LoadMgr::LoadGameObject)
        .Method("Get", [](LoadMgr& m, std::string address) { return m.Get(address); },
                [](LoadMgr& m, std::string address, Vector3 pos, Quaternion rot) { return m.Get(address, pos, rot); })
        .Method("Has", &LoadMgr::Has)
        .Method("GuidToName", &LoadMgr::GuidToName)
        .Method("LoadListAsync", [](LoadMgr& m, std::vector<std::string> addresses, JS::Action callback) {
          return m.LoadListAsync(addresses, ScriptAction(callback));
        })
        .Method("ReleaseList", &LoadMgr::ReleaseList)
        .Method("LoadScene",
                [](LoadMgr& m, std::string address, int mode) {
                  // The mode arrives as a number and is cast to the enumerator of equal value.
                  // This form leaves the activation choice to LoadScene, while the next one passes
                  // it explicitly.
                  return m.LoadScene(address, static_cast<Engine::LoadSceneMode>(mode));
                },
                [](LoadMgr& m, std::string address, int mode, bool activate) {
                  return m.LoadScene(address, static_cast<Engine::LoadSceneMode>(mode), activate);
                })
        .Method("PreLoad", &LoadMgr::PreLoad)
        .Build();
  }
};

static const JS::Registrar<LoadMgr> registrar("LoadMgr", &LoadMgr_Wrap::GetRegisterInfo);
