#pragma once
#include "engine/math/Vector2.h"

namespace Engine {

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen in the current frame. Positions are in pixels, origin bottom-left.
struct Touch {
  int fingerId = 0;
  Vector2 position;
  // Movement since the finger's previous frame.
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

}  // namespace Engine
