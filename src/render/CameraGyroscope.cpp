/*
 * Start records the ship's angles and takes over the view; each Update turns the gyroscope's Z
 * rate into degrees for the frame, passes them to Tilt with the start angle and writes the result
 * back. X and Y are reset to the start angles with each write. Without a gyroscope or a ship
 * nothing moves, and OnDisable gives the view back to the parent's camera.
 */
#include "render/CameraGyroscope.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/vcam/CameraBrain.h"

namespace {
const bool registered = [] {
  Engine::ComponentRegistry::Register<CameraGyroscope>("CameraGyroscope")
      .Field("shipRotateSpeed", &CameraGyroscope::shipRotateSpeed);
  return true;
}();

constexpr float kRad2Deg = 57.29578f;

// Euler angles read back in [0, 360); the tilt works on the signed angle.
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

Engine::VirtualCamera* ParentCamera(const Engine::Component& c) {
  auto* parent = c.transform()->parent();
  return parent ? parent->GetComponent<Engine::VirtualCamera>() : nullptr;
}
}  // namespace

float CameraGyroscope::Tilt(float originZ, float currentZ, float turn) {
  // The origin is normalised like the current angle, so a ship that starts near 358 degrees
  // tilts as one near 0 does.
  const float a = Signed(originZ);
  const float b = Signed(currentZ) + turn;
  float d = std::fabs(b - a);
  // Past 2 degrees a tenth counts: origin 358, current 1 and turn 1 give a = -2, b = 2, d = 4,
  // eased to 2.2, so the result is 0.2, within -7 to 3.
  if (d > 2) d = 2 + (d - 2) / 10;
  return std::clamp(b > a ? a + d : a - d, a - 5, a + 5);
}

void CameraGyroscope::Start() {
  gyinfo = Engine::Gyroscope::supported();
  go = &Engine::Input::gyro();
  go->set_enabled(true);
  if (auto* parent = ParentCamera(*this)) parent->set_enabled(false);
  if (auto* own = GetComponent<Engine::VirtualCamera>()) {
    own->set_enabled(true);
    Engine::CameraBrain::SetSoloCamera(own);
  }
  if (auto* found = Engine::GameObject::Find(kShipPath)) {
    ship = found->transform();
    shipOriginRotation = found->transform()->eulerAngles();
  }
}

void CameraGyroscope::Update() {
  Engine::Transform* t = ship.get();
  if (!t || !gyinfo || !shipOriginRotation || !go) return;
  // Radians per second become degrees: 0.1 at speed 1 over 0.02 s is about 0.057 degrees.
  const float turn = go->rotationRateUnbiased().z * (shipRotateSpeed * 0.5f) * (Engine::Time::deltaTime * kRad2Deg);
  const Engine::Vector3 origin = *shipOriginRotation;
  t->set_eulerAngles({origin.x, origin.y, Tilt(origin.z, t->eulerAngles().z, turn)});
}

void CameraGyroscope::OnDisable() {
  if (auto* parent = ParentCamera(*this)) parent->set_enabled(true);
  if (auto* own = GetComponent<Engine::VirtualCamera>()) own->set_enabled(false);
  Engine::CameraBrain::SetSoloCamera(nullptr);
}
