#include "bindings/EngineTypes.h"
#include "station/SpaceStationManager.h"
#include "station/StationSelector.h"

namespace {

struct StationSelector_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using S = StationSelector;
    return JS::ClassBuilder<S>()
        .Constructor(JS::New<S>())
        .Method("GetSelectTask", &S::GetSelectTask)
        .Method("SetManager", &S::SetManager)
        .Method("AddSelectTaskEvent", &S::AddSelectTaskEvent)
        .Method("RemoveSelectTaskEvent", &S::RemoveSelectTaskEvent)
        .Method("AddCancelSelectTaskEvent", &S::AddCancelSelectTaskEvent)
        .Method("RemoveCancelSelectTaskEvent", &S::RemoveCancelSelectTaskEvent)
        .Method("CancelSelect", &S::CancelSelect)
        .Build();
  }
};

const JS::Registrar<StationSelector, Engine::Behaviour> kStationSelector("StationSelector",
                                                                         &StationSelector_Wrap::GetRegisterInfo);

}  // namespace
