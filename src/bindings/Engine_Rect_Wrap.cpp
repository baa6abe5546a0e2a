#include "bindings/EngineTypes.h"

struct Engine_Rect_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::Rect;
    using Engine::Vector2;
    return JS::ClassBuilder<Rect>()
        .CopyByValue()
        .Constructor([] { return Rect{}; }, [](float x, float y, float w, float h) { return Rect{x, y, w, h}; })
        .Property("x", &Rect::x)
        .Property("y", &Rect::y)
        .Property("width", &Rect::width)
        .Property("height", &Rect::height)
        .Property("xMin", &Rect::xMin)
        .Property("yMin", &Rect::yMin)
        .Property("xMax", &Rect::xMax)
        .Property("yMax", &Rect::yMax)
        .Property("center", &Rect::center)
        .Method("Contains", [](Rect& r, Vector2 point) { return r.Contains(point); })
        .Method("Overlaps", [](Rect& r, Rect other) { return r.Overlaps(other); })
        .Build();
  }
};

static const JS::Registrar<Engine::Rect> registrar("Engine.Rect", &Engine_Rect_Wrap::GetRegisterInfo);
