#pragma once
// The device's gyroscope. Headless, whether the device has one and what it measures are set
// by the app or by tests; the rotation rate is read as it was last set, whether the gyroscope
// is enabled or not, as the scripts and components that read it check `enabled` themselves.
#include "engine/math/Vector3.h"

namespace Engine {

class Gyroscope {
 public:
  // The device's own: Input::gyro().
  bool enabled() const { return enabled_; }
  void set_enabled(bool value) { enabled_ = value; }
  // Radians per second about each axis, with the drift of the sensor taken out.
  Vector3 rotationRateUnbiased() const { return rateUnbiased_; }

  // Whether the device has a gyroscope (SystemInfo's report of it).
  static bool supported();
  static void SetSupported(bool value);
  // What the sensor measures now.
  void SetRotationRateUnbiased(Vector3 rate) { rateUnbiased_ = rate; }

  // No gyroscope, switched off, at rest (Engine::Reset).
  static void Reset();

 private:
  Vector3 rateUnbiased_;
  bool enabled_ = false;
};

// The device's gyroscope.
Gyroscope& Gyro();

}  // namespace Engine
