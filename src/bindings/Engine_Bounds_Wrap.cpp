#include "bindings/EngineTypes.h"

struct Engine_Bounds_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::Bounds;
    using Engine::Vector3;
    return JS::ClassBuilder<Bounds>()
        .CopyByValue()
        .Constructor([] { return Bounds{}; }, [](Vector3 center, Vector3 size) { return Bounds{center, size}; })
        .Property("center", &Bounds::center)
        .Property("extents", &Bounds::extents)
        .Property("size", &Bounds::size, &Bounds::set_size)
        .Property("min", &Bounds::min)
        .Property("max", &Bounds::max)
        .Method("Contains", &Bounds::Contains)
        .Method("Encapsulate", [](Bounds& b, Vector3 point) { b.Encapsulate(point); },
                [](Bounds& b, Bounds other) { b.Encapsulate(other); })
        .Method("ClosestPoint", &Bounds::ClosestPoint)
        .Build();
  }
};

static const JS::Registrar<Engine::Bounds> registrar("Engine.Bounds", &Engine_Bounds_Wrap::GetRegisterInfo);
