#include "bindings/EngineTypes.h"
#include "engine/render/Camera.h"

struct Engine_Camera_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::Camera;
    return JS::ClassBuilder<Camera>().Property("fieldOfView", &Camera::fieldOfView, &Camera::set_fieldOfView).Build();
  }
};

static const JS::Registrar<Engine::Camera, Engine::Behaviour> registrar("Engine.Camera",
                                                                         &Engine_Camera_Wrap::GetRegisterInfo);
