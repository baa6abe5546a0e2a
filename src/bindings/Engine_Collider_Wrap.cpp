#include "bindings/EngineTypes.h"
#include "engine/physics/Collider.h"

struct Engine_Collider_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::Collider;
    return JS::ClassBuilder<Collider>()
        .Property("enabled", &Collider::enabled, &Collider::set_enabled)
        .Property("isTrigger", &Collider::isTrigger)
        .Build();
  }
};

static const JS::Registrar<Engine::Collider, Engine::Component> registrar("Engine.Collider",
                                                                           &Engine_Collider_Wrap::GetRegisterInfo);
