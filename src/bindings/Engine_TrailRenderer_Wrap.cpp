#include "bindings/EngineTypes.h"
#include "engine/render/TrailRenderer.h"

struct Engine_TrailRenderer_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::TrailRenderer;
    return JS::ClassBuilder<TrailRenderer>()
        .Property("enabled", &TrailRenderer::enabled, &TrailRenderer::set_enabled)
        .Method("Clear", &TrailRenderer::Clear)
        .Build();
  }
};

static const JS::Registrar<Engine::TrailRenderer, Engine::Component> registrar(
    "Engine.TrailRenderer", &Engine_TrailRenderer_Wrap::GetRegisterInfo);
