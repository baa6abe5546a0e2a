#include "bindings/EngineTypes.h"
#include "engine/scene/Behaviour.h"

struct Engine_Behaviour_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::Behaviour;
    return JS::ClassBuilder<Behaviour>().Property("enabled", &Behaviour::enabled, &Behaviour::set_enabled).Build();
  }
};

static const JS::Registrar<Engine::Behaviour, Engine::Component> registrar("Engine.Behaviour",
                                                                            &Engine_Behaviour_Wrap::GetRegisterInfo);
