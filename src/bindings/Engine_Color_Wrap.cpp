#include "bindings/EngineTypes.h"

struct Engine_Color_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::Color;
    return JS::ClassBuilder<Color>()
        .CopyByValue()
        .Constructor([] { return Color{}; }, [](float r, float g, float b) { return Color{r, g, b}; },
                     [](float r, float g, float b, float a) { return Color{r, g, b, a}; })
        .Property("r", &Color::r)
        .Property("g", &Color::g)
        .Property("b", &Color::b)
        .Property("a", &Color::a)
        .Build();
  }
};

static const JS::Registrar<Engine::Color> registrar("Engine.Color", &Engine_Color_Wrap::GetRegisterInfo);
