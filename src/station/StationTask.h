#pragma once
// Marks a task's group object in the station scene with the task's colour and number. Scripts
// get the markers from SpaceStationManager.GetStationTasks and from the selector's callbacks.
#include <optional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "station/PieceColor.h"

class StationTask : public Engine::Cloneable<StationTask, Engine::Behaviour> {
 public:
  PieceColor color = PieceColor::Grey;
  int taskId = 0;

  // The colour named by the text in any letter case (or given by its decimal value); Grey
  // for a text that names none, or none at all.
  void SetColor(const std::optional<std::string>& value);
  void SetColor(PieceColor value) { color = value; }
  PieceColor GetColor() const { return color; }
};
