#pragma once
// One piece of a task, or one group of cars: how it docks (or drives), how the camera follows
// it and how the station is framed for it. Plain data; SpaceStationManager does the work.
// Fields marked "not in the file" are left out of the tasks file.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "station/CombineDirection.h"
#include "station/FillScreenData.h"
#include "station/MoveDirection.h"
#include "station/PieceRotationInfo.h"

class PieceMoveInfo {
 public:
  // The piece's object; for a car record, the parent whose children are the cars. Not in the file.
  Engine::Ref<Engine::Transform> objectTransform;
  float moveDistance = 0;  // from the piece's place to its start position, world units
  float pieceMoveTime = 2;
  MoveDirection direction = MoveDirection::x;
  Engine::Vector3 center;  // world centre of the piece's bounds, recorded with its origin; not in the file
  std::optional<Engine::Vector3> originWorldPos;
  std::optional<Engine::Vector3> originLocalPos;  // nothing sets or reads it
  float pieceCaptureDistance = 500;
  CombineDirection combineDirection = CombineDirection::right;
  float pieceCompleteWaitTime = 1;
  float cameraTransitionDuration = 0.5f;
  float stationViewStayDuration = 0.5f;
  std::string transformPath;
  std::optional<std::vector<PieceRotationInfo>> pieceRotationInfos;
  // The car path's control points and the path the cars drive, built at run time; not in the file.
  std::optional<std::vector<Engine::Vector3>> points;
  std::optional<std::vector<Engine::Vector3>> bezierPoints;
  // The object whose children mark the car path; none for a piece that docks. Not in the file.
  Engine::Ref<Engine::Transform> pointsParent;
  std::optional<std::string> pointsParentPath;
  float speed = 0;        // car speed, world units per second
  float carDistance = 0;  // spacing of the cars when lined up
  int carSlowStart = 2;
  int carSlowEnd = 5;
  float slowSpeed = 0.33f;
  std::optional<FillScreenData> fillScreenData;
  // The piece's origin in its parent's space, recorded with originWorldPos: docking and reset
  // put the piece there, so it lands on its slot whatever the turntable's angle. Not in the file.
  std::optional<Engine::Vector3> originParentPos;

  // Records the slash paths of objectTransform and pointsParent (and of the spinning
  // sub-parts); missing objects leave their paths as they are.
  void CreateTransformPath();
  // Finds objectTransform and pointsParent (and the sub-parts) again from the recorded paths:
  // the active scene object at each path, or none.
  void CreateTransform();
  // "/" and the object's name, with "/" and each ancestor's name in front: "/Station/Space_Station_3/07".
  static std::string GetPath(const Engine::GameObject* object);
};
