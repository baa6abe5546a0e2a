#include "bindings/EngineTypes.h"
#include "render/RenderImage.h"

namespace {
using R = RenderImage;
using Object = std::shared_ptr<Engine::UI::UIObject>;

struct RenderImage_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<R>()
        .Constructor([](std::shared_ptr<Engine::UI::UIGraph> holder, Engine::GameObject* root, Engine::Camera* camera) {
          return std::make_shared<R>(std::move(holder), root, camera);
        })
        .Method("Dispose", &R::Dispose)
        .Method("SetBackgroundOne", [](R& r, Object image) { r.SetBackgroundOne(image); })
        .Method("SetBackground", [](R& r, Object image1, Object image2) { r.SetBackground(image1, image2); })
        .Method("LoadModel", &R::LoadModel)
        .Method("UnloadModel", &R::UnloadModel)
        .Method("StartRotate", &R::StartRotate)
        .Method("StopRotate", &R::StopRotate)
        .Method("Blend", &R::Blend)
        .Property("modelRoot", &R::modelRoot)
        .Build();
  }
};
const JS::Registrar<R> kRenderImage("RenderImage", &RenderImage_Wrap::GetRegisterInfo);
}  // namespace
