#pragma once
// A view into the scene. Headless nothing is drawn; the camera keeps what was set on it.
#include "engine/scene/Behaviour.h"

namespace Engine {

class Camera final : public Cloneable<Camera, Behaviour> {
 public:
  // Vertical field of view in degrees.
  float fieldOfView() const { return fieldOfView_; }
  void set_fieldOfView(float degrees) { fieldOfView_ = degrees; }

 private:
  float fieldOfView_ = 60.0f;
};

}  // namespace Engine
