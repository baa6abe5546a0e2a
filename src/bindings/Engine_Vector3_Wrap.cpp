#include "bindings/EngineTypes.h"

struct Engine_Vector3_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::Vector3;
    return JS::ClassBuilder<Vector3>()
        .CopyByValue()
        .Constructor([] { return Vector3{}; }, [](float x, float y, float z) { return Vector3{x, y, z}; })
        .Property("x", &Vector3::x)
        .Property("y", &Vector3::y)
        .Property("z", &Vector3::z)
        .Property("magnitude", &Vector3::magnitude)
        .Function("Distance", &Vector3::Distance)
        .Function("Lerp", &Vector3::Lerp)
        .StaticProperty("zero", &Vector3::zero)
        .StaticProperty("one", &Vector3::one)
        .Build();
  }
};

static const JS::Registrar<Engine::Vector3> registrar("Engine.Vector3", &Engine_Vector3_Wrap::GetRegisterInfo);
