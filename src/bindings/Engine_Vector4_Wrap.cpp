#include "bindings/EngineTypes.h"

struct Engine_Vector4_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::Vector4;
    return JS::ClassBuilder<Vector4>()
        .CopyByValue()
        .Constructor([] { return Vector4{}; }, [](float x, float y, float z, float w) { return Vector4{x, y, z, w}; })
        .Property("x", &Vector4::x)
        .Property("y", &Vector4::y)
        .Property("z", &Vector4::z)
        .Property("w", &Vector4::w)
        .Build();
  }
};

static const JS::Registrar<Engine::Vector4> registrar("Engine.Vector4", &Engine_Vector4_Wrap::GetRegisterInfo);
