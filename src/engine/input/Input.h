#pragma once
// Keys, mouse and touches as the current frame sees them. Headless, input is injected (by
// tests, or by the app from its own source) before a frame; it becomes current in the
// frame's input phase. "Down" and "up" hold for that one frame; held keys and buttons stay
// held until released. A finger keeps its place from frame to frame: one that began or moved
// reads as stationary in the next frame unless it is injected again, and an ended or canceled
// finger is gone the frame after.
#include <vector>

#include "engine/input/Gyroscope.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Buttons 0 (left), 1 (right), 2 (middle) and further buttons up to 6.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Pixels, origin bottom-left, z always 0.
  static Vector3 mousePosition();
  static int touchCount();
  // std::out_of_range for an index outside [0, touchCount()).
  static Touch GetTouch(int index);
  static std::vector<Touch> touches();
  // Whether the device has a touch screen: a device setting (true, as on the phone), kept
  // across Reset.
  static bool touchSupported();
  static void SetTouchSupported(bool supported);
  // The device's gyroscope (Gyroscope.h).
  static Gyroscope& gyro() { return Gyro(); }

  // Injection for the next frame, applied in the order given.
  static void PressKey(KeyCode key);
  static void ReleaseKey(KeyCode key);
  static void PressMouseButton(int button);
  static void ReleaseMouseButton(int button);
  static void MoveMouse(Vector2 position);
  // The finger's state in the next frame; deltaPosition is worked out from the finger's
  // previous position.
  static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);

  // The frame's input phase: injected input becomes current.
  static void BeginFrame();
  // Nothing held, nothing pending. Engine::Reset does this.
  static void Reset();
};

}  // namespace Engine
