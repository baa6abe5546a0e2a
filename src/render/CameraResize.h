#pragma once
// Widens a camera's vertical field of view on screens narrower than 9:16 portrait, so the
// horizontal view is never cut. Acts once, when created: on its object's camera, or else on
// its object's virtual camera (measured with the main camera's aspect).
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

class CameraResize : public Engine::Cloneable<CameraResize, Engine::Behaviour> {
 public:
  // The vertical field of view (degrees) that shows at least the width a 9:16 portrait screen
  // shows at `fov`: `fov` itself when the screen is that wide or wider.
  static float CameraView(float aspect, float fov);
  static Engine::Vector2 GetGameViewSize();
  // `fieldOfView` scaled by 9:16 over the screen's width-to-height ratio (unchanged at 9:16).
  static float GetCameraFieldOfViewWithWidth(float fieldOfView);

 protected:
  void Awake() override;
};
