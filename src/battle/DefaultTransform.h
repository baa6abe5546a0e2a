#pragma once
// The recorded state of one child transform of a tower, written back when the tower goes back
// to its pool. The active flag is recorded, never restored.
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

struct DefaultTransform {
  bool active = false;
  Engine::Vector3 scale;
  Engine::Vector3 position;
  Engine::Vector3 angle;  // local Euler angles in degrees

  // Local position, then local scale, then local Euler angles.
  void Reset(Engine::Transform* tran) const {
    tran->set_localPosition(position);
    tran->set_localScale(scale);
    tran->set_localEulerAngles(angle);
  }
};
