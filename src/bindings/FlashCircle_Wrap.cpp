/*
 * Lets scripts create a FlashCircle, drive it through Run, StartUpdate, Stop and Dispose, and
 * reach its image, Speed and material.
 */
#include "bindings/EngineTypes.h"
#include "render/FlashCircle.h"

namespace {
using Engine::UI::Image;

struct FlashCircle_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    // The constructor takes an image, a speed and a material, or just the first two, or nothing;
    // after the empty form a script can still fill in the three properties.
    return JS::ClassBuilder<FlashCircle>()
        .Constructor(JS::New<FlashCircle, std::shared_ptr<Image>, float, std::shared_ptr<Engine::Material>>(),
                     JS::New<FlashCircle, std::shared_ptr<Image>, float>(), JS::New<FlashCircle>())
        .Method("Dispose", &FlashCircle::Dispose)
        .Method("Run", &FlashCircle::Run)
        .Method("StartUpdate", &FlashCircle::StartUpdate)
        .Method("Stop", &FlashCircle::Stop)
        .Property("image", &FlashCircle::image)
        .Property("Speed", &FlashCircle::Speed)
        .Property("material", &FlashCircle::material)
        .Build();
  }
};
const JS::Registrar<FlashCircle> kFlashCircle("FlashCircle", &FlashCircle_Wrap::GetRegisterInfo);
}  // namespace
