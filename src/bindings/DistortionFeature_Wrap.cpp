#include "bindings/PipelineTypes.h"
#include "render/DistortionFeature.h"

namespace {
using F = DistortionFeature;

struct DistortionFeature_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<F>()
        .Constructor(JS::New<F>())
        .Method("SetActive", [](F& f, bool active) { f.RendererFeature::SetActive(active); },
                [](F& f, bool active, Engine::Camera* camera) { f.SetActive(active, camera); })
        .Method("Create", &F::Create)
        .Method("AddRenderPasses",
                [](F& f, Engine::ScriptableRenderer* renderer, JS::ByRef<Engine::RenderingData> data) {
                  f.AddRenderPasses(Bindings::RendererArgument(renderer), data.value);
                })
        .StaticProperty("Ins", [] { return F::Ins; }, [](F* f) { F::Ins = f; })
        .Property("camera", [](F& f) { return f.camera.get(); }, [](F& f, Engine::Camera* c) { f.camera = c; })
        .Build();
  }
};

const JS::Registrar<F, Engine::RendererFeature> kDistortionFeature("DistortionFeature", &DistortionFeature_Wrap::GetRegisterInfo);
}  // namespace
