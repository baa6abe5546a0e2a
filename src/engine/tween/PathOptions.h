#pragma once
// How a tween along a path turns the object it moves: not at all, along the path, or toward a
// point; with the look-ahead share of the path that the forward direction is taken from.
#include "engine/math/Vector3.h"

namespace Engine {

enum class OrientType { None, ToPath, LookAtPosition };

struct PathOptions {
  bool isClosedPath = false;
  OrientType orientType = OrientType::None;
  Vector3 lookAtPosition;
  float lookAhead = 0.01f;
};

}  // namespace Engine
