#pragma once
// One numbered task of the station: the pieces (or car groups) that its docking plays, in the
// order of their two-digit names. Two records with the same id are still two records.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "station/PieceMoveInfo.h"

class MoveTask {
 public:
  int taskId = 0;
  std::optional<std::vector<std::shared_ptr<PieceMoveInfo>>> PieceMoveInfos;

  std::size_t GetHashCode() const { return std::hash<int>()(taskId); }
};

using MoveTaskList = std::vector<std::shared_ptr<MoveTask>>;
