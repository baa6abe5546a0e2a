#include "bindings/EngineTypes.h"
#include "render/CameraGyroscope.h"

namespace {
struct CameraGyroscope_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<CameraGyroscope>().Constructor(JS::New<CameraGyroscope>()).Build();
  }
};
const JS::Registrar<CameraGyroscope, Engine::Behaviour> kCameraGyroscope("CameraGyroscope", &CameraGyroscope_Wrap::GetRegisterInfo);
}  // namespace
