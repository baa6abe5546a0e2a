// The camera controller has no script surface of its own: scripts hold it (from
// SpaceStationManager.GetCameraController) and hand it back.
#include "bindings/EngineTypes.h"
#include "station/StationCameraController.h"

namespace {

struct StationCameraController_Wrap {
  static JS::MemberTable GetRegisterInfo() { return JS::ClassBuilder<StationCameraController>().Build(); }
};

const JS::Registrar<StationCameraController, Engine::Behaviour> kStationCameraController(
    "StationCameraController", &StationCameraController_Wrap::GetRegisterInfo);

}  // namespace
