#pragma once
// Device vibration. Headless, each request is counted.

namespace Engine {

class Handheld {
 public:
  static void Vibrate();
  static int vibrateCount();
  static void Reset();
};

}  // namespace Engine
