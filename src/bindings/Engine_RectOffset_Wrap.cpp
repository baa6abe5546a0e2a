#include "bindings/EngineTypes.h"

struct Engine_RectOffset_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::RectOffset;
    return JS::ClassBuilder<RectOffset>()
        .CopyByValue()
        .Constructor([] { return RectOffset{}; },
                     [](int left, int right, int top, int bottom) { return RectOffset{left, right, top, bottom}; })
        .Property("left", &RectOffset::left)
        .Property("right", &RectOffset::right)
        .Property("top", &RectOffset::top)
        .Property("bottom", &RectOffset::bottom)
        .Property("horizontal", &RectOffset::horizontal)
        .Property("vertical", &RectOffset::vertical)
        .Build();
  }
};

static const JS::Registrar<Engine::RectOffset> registrar("Engine.RectOffset", &Engine_RectOffset_Wrap::GetRegisterInfo);
