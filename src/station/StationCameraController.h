#pragma once
// Zooms the station view with a two-finger pinch and turns the station with a one-finger drag,
// on the object of the station-view virtual camera. While a drag is under way (and for three
// frames after the finger is lifted) it reports that it is turning, so the selector does not
// take the end of a drag for a tap. The manager disables it while a docking plays.
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class SpaceStationManager;

class StationCameraController : public Engine::Cloneable<StationCameraController, Engine::Behaviour> {
 public:
  float zoomSpeed = 100;
  // The centre of the allowed zoom range: the camera's position at its first frame.
  Engine::Vector3 spaceStationViewCameraOriginWorldPos;
  float maxDistance = 200;
  float cameraMoveSpeed = 1;  // nothing that runs reads it
  Engine::Ref<SpaceStationManager> _stationManager;
  float rotateSpeed = 5;
  bool isRotating = false;
  Engine::Vector3 lastPos;

  bool IsRotateCamera() const { return isRotating; }
  void SetSpaceStationManager(SpaceStationManager* manager);
  void UpdateStationViewCameraPos(Engine::Vector3 pos) { spaceStationViewCameraOriginWorldPos = pos; }

  // Moves the camera along its forward axis by −(diff × speed × frame time), back to where it
  // was when that leaves the allowed range.
  void Zoom(float diff, float speed);

 protected:
  void Start() override;
  void Update() override;

 private:
  // One frame's look at a single finger (started every frame one finger is down).
  Engine::Routine RotateCamera();
};
