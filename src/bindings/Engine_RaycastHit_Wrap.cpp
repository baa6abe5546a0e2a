#include "bindings/EngineTypes.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"

struct Engine_RaycastHit_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::RaycastHit;
    return JS::ClassBuilder<RaycastHit>()
        .CopyByValue()
        .Property("point", &RaycastHit::point)
        .Property("normal", &RaycastHit::normal)
        .Property("distance", &RaycastHit::distance)
        .Property("collider", [](RaycastHit& h) { return h.collider; })
        .Property("transform", [](RaycastHit& h) { return h.transform(); })
        .Build();
  }
};

static const JS::Registrar<Engine::RaycastHit> registrar("Engine.RaycastHit", &Engine_RaycastHit_Wrap::GetRegisterInfo);
