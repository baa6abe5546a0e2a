#include "bindings/EngineTypes.h"
#include "bindings/ListConvert.h"
#include "station/SpaceStationManager.h"
#include "station/StationCameraController.h"
#include "station/StationSelector.h"

namespace {

struct SpaceStationManager_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using M = SpaceStationManager;
    return JS::ClassBuilder<M>()
        .Constructor(JS::New<M>())
        .Method("GetCameraController", &M::GetCameraController)
        .Method("GetStationTasks", &M::GetStationTasks)
        .Method("GetStationSelector", &M::GetStationSelector)
        .Method("ResetSpaceViewCamera", &M::ResetSpaceViewCamera)
        .Method("PlayAnimation", &M::PlayAnimation)
        .Method("StartRotation", &M::StartRotation)
        .Method("StopRotation", &M::StopRotation)
        .Method("Init", &M::Init)
        .Property("cameraGlobleOffset", &M::cameraGlobleOffset)
        .Build();
  }
};

const JS::Registrar<SpaceStationManager, Engine::Behaviour> kSpaceStationManager(
    "SpaceStationManager", &SpaceStationManager_Wrap::GetRegisterInfo);

}  // namespace
