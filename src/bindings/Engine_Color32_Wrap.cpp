#include "bindings/EngineTypes.h"

namespace {
using Engine::Color32;

std::uint8_t Channel(int value) { return static_cast<std::uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value)); }

struct Engine_Color32_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<Color32>()
        .CopyByValue()
        .Constructor([] { return Color32{}; },
                     [](int r, int g, int b, int a) { return Color32{Channel(r), Channel(g), Channel(b), Channel(a)}; })
        .Property("r", [](Color32& c) { return static_cast<int>(c.r); }, [](Color32& c, int v) { c.r = Channel(v); })
        .Property("g", [](Color32& c) { return static_cast<int>(c.g); }, [](Color32& c, int v) { c.g = Channel(v); })
        .Property("b", [](Color32& c) { return static_cast<int>(c.b); }, [](Color32& c, int v) { c.b = Channel(v); })
        .Property("a", [](Color32& c) { return static_cast<int>(c.a); }, [](Color32& c, int v) { c.a = Channel(v); })
        .Build();
  }
};

const JS::Registrar<Color32> registrar("Engine.Color32", &Engine_Color32_Wrap::GetRegisterInfo);
}  // namespace
