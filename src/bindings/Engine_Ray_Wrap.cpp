#include "bindings/EngineTypes.h"

struct Engine_Ray_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::Ray;
    using Engine::Vector3;
    return JS::ClassBuilder<Ray>()
        .CopyByValue()
        .Constructor([] { return Ray{}; }, [](Vector3 origin, Vector3 direction) { return Ray{origin, direction}; })
        .Property("origin", &Ray::origin)
        .Property("direction", &Ray::direction)
        .Method("GetPoint", &Ray::GetPoint)
        .Build();
  }
};

static const JS::Registrar<Engine::Ray> registrar("Engine.Ray", &Engine_Ray_Wrap::GetRegisterInfo);
