#include "bindings/EngineTypes.h"

struct Engine_Vector2_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::Vector2;
    return JS::ClassBuilder<Vector2>()
        .CopyByValue()
        .Constructor([] { return Vector2{}; }, [](float x, float y) { return Vector2{x, y}; })
        .Property("x", &Vector2::x)
        .Property("y", &Vector2::y)
        .Property("magnitude", &Vector2::magnitude)
        .Function("Distance", &Vector2::Distance)
        .StaticProperty("zero", &Vector2::zero)
        .StaticProperty("one", &Vector2::one)
        .Build();
  }
};

static const JS::Registrar<Engine::Vector2> registrar("Engine.Vector2", &Engine_Vector2_Wrap::GetRegisterInfo);
