// The pipeline types that feature members take: the renderer, the rendering data of a camera
// and the feature base with its own switch.
#include "bindings/PipelineTypes.h"
#include "engine/pipeline/RendererFeature.h"
#include "engine/pipeline/ScriptableRenderer.h"

namespace {
using Engine::RendererFeature;
using Engine::RenderingData;
using Engine::ScriptableRenderer;

struct Engine_ScriptableRenderer_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<ScriptableRenderer>()
        .StaticProperty("Default", [] { return &ScriptableRenderer::Default(); })
        .Build();
  }
};

struct Engine_RenderingData_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<RenderingData>()
        .CopyByValue()
        .Constructor(JS::New<RenderingData>())
        .Property("camera", [](RenderingData& d) { return d.cameraData.camera.get(); },
                  [](RenderingData& d, Engine::Camera* c) { d.cameraData.camera = c; })
        .Build();
  }
};

struct Engine_RendererFeature_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<RendererFeature>()
        .Property("isActive", &RendererFeature::isActive)
        .Property("name", &RendererFeature::name)
        .Build();
  }
};

const JS::Registrar<ScriptableRenderer> kRenderer("Engine.ScriptableRenderer", &Engine_ScriptableRenderer_Wrap::GetRegisterInfo);
const JS::Registrar<RenderingData> kRenderingData("Engine.RenderingData", &Engine_RenderingData_Wrap::GetRegisterInfo);
const JS::Registrar<RendererFeature> kFeature("Engine.ScriptableRendererFeature", &Engine_RendererFeature_Wrap::GetRegisterInfo);
}  // namespace
