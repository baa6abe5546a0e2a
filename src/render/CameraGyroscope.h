#pragma once
// On the main page's virtual camera: makes that camera the solo camera (its parent's camera
// steps back) and lets the phone's rotation tilt the starship model a few degrees about its
// Z axis. There is no return toward the origin when the phone stops turning.
#include <optional>

#include "engine/input/Gyroscope.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

class CameraGyroscope : public Engine::Cloneable<CameraGyroscope, Engine::Behaviour> {
 public:
  static constexpr const char* kShipPath = "Scene/VESKA_Starship/Ship";

  bool gyinfo = false;
  Engine::Gyroscope* go = nullptr;
  Engine::Ref<Engine::Transform> ship;
  std::optional<Engine::Vector3> shipOriginRotation;
  float shipRotateSpeed = 1;

  // The tilt of one frame, in degrees: from the origin's Z angle and the ship's current one
  // (both read as signed angles, -180 to 180), turned by `turn` degrees, eased past 2 degrees
  // and held within 5 degrees of the origin.
  static float Tilt(float originZ, float currentZ, float turn);

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;
};
