#include "bindings/PipelineTypes.h"
#include "render/BackgroundPictureFeature.h"
#include "render/BgTextureRenderer.h"

namespace {
using F = BackgroundPictureFeature;

struct BackgroundPictureFeature_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<F>()
        .Constructor(JS::New<F>())
        .Method("Create", &F::Create)
        .Method("SetActive", [](F& f, bool active) { f.RendererFeature::SetActive(active); },
                [](F& f, bool active, BgTextureRenderer* renderer) { f.SetActive(active, renderer); })
        .Method("AddRenderPasses",
                [](F& f, Engine::ScriptableRenderer* renderer, JS::ByRef<Engine::RenderingData> data) {
                  f.AddRenderPasses(Bindings::RendererArgument(renderer), data.value);
                })
        .Property("renderer", [](F& f) { return f.renderer.get(); }, [](F& f, BgTextureRenderer* r) { f.renderer = r; })
        .StaticProperty("Ins", [] { return F::Ins; }, [](F* f) { F::Ins = f; })
        .Build();
  }
};

const JS::Registrar<F, Engine::RendererFeature> kBackgroundPictureFeature("BackgroundPictureFeature",
                                                                          &BackgroundPictureFeature_Wrap::GetRegisterInfo);

struct BgTextureRenderer_Wrap {
  static JS::MemberTable GetRegisterInfo() { return JS::ClassBuilder<BgTextureRenderer>().Build(); }
};
const JS::Registrar<BgTextureRenderer, Engine::Behaviour> kBgTextureRenderer("BgTextureRenderer",
                                                                             &BgTextureRenderer_Wrap::GetRegisterInfo);
}  // namespace
