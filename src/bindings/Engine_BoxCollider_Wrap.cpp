#include "bindings/EngineTypes.h"
#include "engine/physics/BoxCollider.h"

struct Engine_BoxCollider_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::BoxCollider;
    return JS::ClassBuilder<BoxCollider>()
        .Property("center", &BoxCollider::center, &BoxCollider::set_center)
        .Property("size", &BoxCollider::size, &BoxCollider::set_size)
        .Build();
  }
};

static const JS::Registrar<Engine::BoxCollider, Engine::Collider> registrar("Engine.BoxCollider",
                                                                             &Engine_BoxCollider_Wrap::GetRegisterInfo);
