#include "bindings/CatalogTypes.h"
#include "engine/catalog/Catalog.h"

struct Engine_SceneInstance_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::SceneInstance;
    return JS::ClassBuilder<SceneInstance>()
        .CopyByValue()
        .Property("name", [](SceneInstance& s) { return s.name(); })
        .Property("activated", [](SceneInstance& s) { return s.activated(); })
        .Method("ActivateAsync", [](SceneInstance& s) { s.Activate(); })
        .Build();
  }
};

static const JS::Registrar<Engine::SceneInstance> registrar("Engine.SceneInstance",
                                                            &Engine_SceneInstance_Wrap::GetRegisterInfo);
