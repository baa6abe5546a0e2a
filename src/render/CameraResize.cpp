/*
 * Fits a vertical field of view to the screen's shape once, at creation: Awake reads the aspect
 * and current angle, CameraView computes the replacement, and the result is written back to the
 * same camera or lens.
 */
#include "render/CameraResize.h"

#include <cmath>

#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/vcam/VirtualCamera.h"

namespace {
const bool registered = [] {
  Engine::ComponentRegistry::Register<CameraResize>("CameraResize");
  return true;
}();

constexpr float kPortrait = 0.5625f;  // 9:16
}  // namespace

float CameraResize::CameraView(float aspect, float fov) {
  const float t = std::tan(fov * 0.5f * 0.017453292f);
  // At aspect 0.5 and fov 60, t is 0.577 and w about 66 degrees, so 66 is returned; at aspect 1, w
  // is about 36 and 60 stays.
  const float w = 2 * std::atan(t * kPortrait / aspect) * 57.29578f;
  return fov < w ? w : fov;
}

Engine::Vector2 CameraResize::GetGameViewSize() {
  return {static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())};
}

float CameraResize::GetCameraFieldOfViewWithWidth(float fieldOfView) {
  const float ratio = static_cast<float>(Engine::Screen::width()) / static_cast<float>(Engine::Screen::height());
  if (ratio == kPortrait) return fieldOfView;
  // Scales the angle itself, not its tangent: ratio 0.5 turns 60 into 67.5.
  return kPortrait / ratio * fieldOfView;
}

void CameraResize::Awake() {
  if (auto* camera = GetComponent<Engine::Camera>()) {
    camera->set_fieldOfView(CameraView(camera->aspect(), camera->fieldOfView()));
    return;
  }
  auto* virtualCamera = GetComponent<Engine::VirtualCamera>();
  Engine::Camera* main = Engine::Camera::main();
  if (virtualCamera && main) virtualCamera->lens.fieldOfView = CameraView(main->aspect(), virtualCamera->lens.fieldOfView);
}
