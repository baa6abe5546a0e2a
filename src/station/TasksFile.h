#pragma once
// The tasks file "tasks.json": the station's task list as compact JSON, one object per task in
// list order, members in a fixed order, nulls written, enumerations as integers and floats in
// their shortest single-precision form (0.33, not 0.330000013; whole values as 2.0). Scene
// objects are written as slash paths; a record's recorded origins are written as
// {"x":..,"y":..,"z":..} when they hold a value.
//
//   [{"taskId":3,"PieceMoveInfos":[{"moveDistance":250.0,"pieceMoveTime":2.0,"direction":4,
//     "originWorldPos":null,"originLocalPos":null,"pieceCaptureDistance":500.0,
//     "combineDirection":0,"pieceCompleteWaitTime":1.0,"cameraTransitionDuration":4.0,
//     "stationViewStayDuration":0.5,"transformPath":"/Station/Space_Station_3/07",
//     "pieceRotationInfos":null,"pointsParentPath":null,"speed":0.0,"carDistance":0.0,
//     "carSlowStart":2,"carSlowEnd":5,"slowSpeed":0.33,"fillScreenData":null}]}]
//
// Reading takes members by name in any order and passes over members it does not know; a
// member that is missing keeps the record's default. Objects are not looked up: the records
// come back with their paths only (PieceMoveInfo::CreateTransform finds the objects).
#include <stdexcept>
#include <string>
#include <string_view>

#include "station/MoveTask.h"

class TasksFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace TasksFile {

std::string Write(const MoveTaskList& tasks);
// Throws TasksFileError, naming the place, for a text that is not a task list.
MoveTaskList Read(std::string_view text);

}  // namespace TasksFile
