#include "bindings/EngineTypes.h"
#include "station/StationTask.h"

namespace {

struct StationTask_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using T = StationTask;
    return JS::ClassBuilder<T>()
        .Constructor(JS::New<T>())
        .Method("SetColor", [](T& t, std::optional<std::string> text) { t.SetColor(text); },
                [](T& t, PieceColor color) { t.SetColor(color); })
        .Method("GetColor", &T::GetColor)
        .Property("color", &T::color)
        .Property("taskId", &T::taskId)
        .Build();
  }
};

const JS::Registrar<StationTask, Engine::Behaviour> kStationTask("StationTask", &StationTask_Wrap::GetRegisterInfo);

}  // namespace
