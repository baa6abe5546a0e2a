#include "bindings/EngineTypes.h"
#include "engine/render/Renderer.h"

struct Engine_MeshRenderer_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::MeshRenderer;
    return JS::ClassBuilder<MeshRenderer>()
        .Property("enabled", &MeshRenderer::enabled, &MeshRenderer::set_enabled)
        .Property("sharedMaterial", &MeshRenderer::sharedMaterial, &MeshRenderer::set_sharedMaterial)
        .Build();
  }
};

static const JS::Registrar<Engine::MeshRenderer, Engine::Component> registrar("Engine.MeshRenderer",
                                                                               &Engine_MeshRenderer_Wrap::GetRegisterInfo);
