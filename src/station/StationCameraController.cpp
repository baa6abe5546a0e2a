/*
 * Each frame's touches are read here and sorted by finger count. Two fingers move the camera along
 * its forward axis within a sphere around the stored origin, while one finger starts a short
 * routine that acts on the touch phase. That routine stops the manager's turntable, turns the
 * station by hand and sets the turning flag that the selector reads before it accepts a tap.
 */
#include "station/StationCameraController.h"

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Stage.h"
#include "station/SpaceStationManager.h"
#include "station/StationSelector.h"

using Engine::Input;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// Compared with a squared length, so 0.01 stands for a movement of 0.1 units.
constexpr float kTurnThreshold = 0.01f;  // squared screen units of movement in a frame
constexpr int kFramesAfterLift = 3;

const bool kRegistered = [] {
  Engine::ComponentRegistry::Register<StationCameraController>("StationCameraController")
      .Field("zoomSpeed", &StationCameraController::zoomSpeed)
      .Field("maxDistance", &StationCameraController::maxDistance)
      .Field("cameraMoveSpeed", &StationCameraController::cameraMoveSpeed)
      .Field("rotateSpeed", &StationCameraController::rotateSpeed);
  return true;
}();

}  // namespace

void StationCameraController::SetSpaceStationManager(SpaceStationManager* manager) { _stationManager = manager; }

void StationCameraController::Start() {
  spaceStationViewCameraOriginWorldPos = transform()->position();
  lastPos = spaceStationViewCameraOriginWorldPos;
}

void StationCameraController::Update() {
  if (!Engine::UI::Stage::isTouchOnUI() && Input::touchSupported() && Input::touchCount() == 2) {
    const Engine::Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    // Position minus delta is where each finger was a frame ago, so a closing pinch gives a
    // positive difference and moves the camera back.
    const float before = Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    const float now = Vector2::Distance(a.position, b.position);
    Zoom(before - now, zoomSpeed);
  }
  if (Input::touchCount() == 1) StartRoutine(RotateCamera());
}

void StationCameraController::Zoom(float diff, float speed) {
  Engine::Transform* t = transform();
  lastPos = t->position();
  // With diff 10, speed 100 and a frame of 0.02 s the camera backs off by 20 units.
  t->set_position(t->position() + t->forward() * -(diff * speed * Engine::Time::deltaTime));
  // A step that ends outside is undone whole, not shortened to the limit.
  if ((t->position() - spaceStationViewCameraOriginWorldPos).sqrMagnitude() > maxDistance * maxDistance)
    t->set_position(lastPos);
}

Engine::Routine StationCameraController::RotateCamera() {
  if (Input::touchCount() != 1) co_return;
  const Engine::Touch touch = Input::GetTouch(0);
  auto* manager = _stationManager.get();
  switch (touch.phase) {
    case Engine::TouchPhase::Began:
      if (manager) manager->StopRotation();
      break;
    case Engine::TouchPhase::Moved: {
      if (touch.deltaPosition.sqrMagnitude() > kTurnThreshold) isRotating = true;
      if (manager) {
        // The station's current up direction, read as an axis of its own space.
        Engine::Transform* station = manager->transform();
        station->Rotate(station->up(), -(touch.deltaPosition.x * Engine::Time::deltaTime * rotateSpeed),
                        Engine::Space::Self);
      }
      break;
    }
    case Engine::TouchPhase::Ended: {
      auto* selector = manager ? manager->GetStationSelector() : nullptr;
      // A selected task keeps the turntable still after the finger lifts.
      if (manager && (!selector || !selector->GetSelectTask())) manager->StartRotation();
      // The flag must outlast the frame of the lift, whichever of controller and selector updates
      // first.
      for (int i = 0; i < kFramesAfterLift; ++i) co_await Engine::NextFrame{};
      isRotating = false;
      break;
    }
    default: break;
  }
}
