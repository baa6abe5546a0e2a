/*
 * Lets scripts create a FlashImage, with or without its image, and start and stop it.
 */
#include "bindings/EngineTypes.h"
#include "render/FlashImage.h"

namespace {
struct FlashImage_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    // SetFlashArg has no matching property, so this table gives scripts no way to read the
    // arguments back.
    return JS::ClassBuilder<FlashImage>()
        .Constructor(JS::New<FlashImage, std::shared_ptr<Engine::UI::Image>>(), JS::New<FlashImage>())
        .Method("SetFlashArg", &FlashImage::SetFlashArg)
        .Method("Run", &FlashImage::Run)
        .Method("Stop", &FlashImage::Stop)
        .Property("image", &FlashImage::image)
        .Build();
  }
};
const JS::Registrar<FlashImage> kFlashImage("FlashImage", &FlashImage_Wrap::GetRegisterInfo);
}  // namespace
