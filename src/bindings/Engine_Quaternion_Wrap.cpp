#include "bindings/EngineTypes.h"

struct Engine_Quaternion_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::Quaternion;
    return JS::ClassBuilder<Quaternion>()
        .CopyByValue()
        .Constructor([] { return Quaternion{}; },
                     [](float x, float y, float z, float w) { return Quaternion{x, y, z, w}; })
        .Property("x", &Quaternion::x)
        .Property("y", &Quaternion::y)
        .Property("z", &Quaternion::z)
        .Property("w", &Quaternion::w)
        .Property("eulerAngles", &Quaternion::eulerAngles)
        .Function("Euler", [](float x, float y, float z) { return Quaternion::Euler(Engine::Vector3{x, y, z}); },
                  [](Engine::Vector3 euler) { return Quaternion::Euler(euler); })
        .StaticProperty("identity", &Quaternion::identity)
        .Build();
  }
};

static const JS::Registrar<Engine::Quaternion> registrar("Engine.Quaternion",
                                                          &Engine_Quaternion_Wrap::GetRegisterInfo);
