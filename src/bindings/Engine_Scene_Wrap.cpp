#include "bindings/EngineTypes.h"
#include "bindings/ListConvert.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

struct Engine_Scene_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::Scene;
    return JS::ClassBuilder<Scene>()
        .CopyByValue()
        .Property("name", [](Scene& s) { return s.name(); })
        .Property("isLoaded", &Scene::isLoaded)
        .Property("handle", &Scene::handle)
        .Property("rootCount", &Scene::rootCount)
        .Method("IsValid", &Scene::IsValid)
        .Method("GetRootGameObjects", &Scene::GetRootGameObjects)
        .Build();
  }
};

static const JS::Registrar<Engine::Scene> registrar("Engine.Scene", &Engine_Scene_Wrap::GetRegisterInfo);
