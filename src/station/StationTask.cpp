/*
 * Registers the task marker with its two loadable fields. A colour given as text is parsed through
 * SetColor, while a number is cast straight to the enumeration.
 */
#include "station/StationTask.h"

#include "engine/scene/ComponentRegistry.h"

namespace {
const bool kRegistered = [] {
  Engine::ComponentRegistry::Register<StationTask>("StationTask")
      .Field("color", [](StationTask& t, const nlohmann::json& v) {
        if (v.is_string()) t.SetColor(v.get<std::string>());
        else t.color = static_cast<PieceColor>(v.get<int>());
      })
      .Field("taskId", &StationTask::taskId);
  return true;
}();
}  // namespace

void StationTask::SetColor(const std::optional<std::string>& value) {
  color = value ? ParsePieceColor(*value).value_or(PieceColor::Grey) : PieceColor::Grey;
}
