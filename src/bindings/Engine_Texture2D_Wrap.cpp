#include "bindings/EngineTypes.h"
#include "engine/render/Texture2D.h"

struct Engine_Texture2D_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::Texture2D;
    return JS::ClassBuilder<Texture2D>()
        .Property("width", &Texture2D::width)
        .Property("height", &Texture2D::height)
        .Build();
  }
};

static const JS::Registrar<Engine::Texture2D, Engine::Object> registrar("Engine.Texture2D",
                                                                        &Engine_Texture2D_Wrap::GetRegisterInfo);
