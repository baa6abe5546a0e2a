#include "bindings/EngineTypes.h"
#include "engine/scene/Component.h"

struct Engine_Component_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::Component;
    return JS::ClassBuilder<Component>()
        .Property("gameObject", &Component::gameObject)
        .Property("transform", &Component::transform)
        .Property("isActiveAndEnabled", &Component::isActiveAndEnabled)
        .Build();
  }
};

static const JS::Registrar<Engine::Component, Engine::Object> registrar("Engine.Component",
                                                                         &Engine_Component_Wrap::GetRegisterInfo);
