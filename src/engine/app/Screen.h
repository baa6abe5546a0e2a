#pragma once
// The screen the game renders to. Headless it is a record of what was asked: width and height
// change only through SetResolution (or the test setters), never by themselves.
#include <string>

namespace Engine {

enum class FullScreenMode : int {
  ExclusiveFullScreen = 0,
  FullScreenWindow = 1,
  MaximizedWindow = 2,
  Windowed = 3,
};

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 0;
};

// Values of Screen::sleepTimeout besides a number of seconds.
struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

class Screen {
 public:
  static int width();
  static int height();
  // Both sizes must be positive (std::invalid_argument otherwise). A full-screen request
  // selects FullScreenWindow, a windowed one Windowed.
  static void SetResolution(int width, int height, bool fullScreen);

  // The display's own resolution, which SetResolution does not change.
  static Resolution currentResolution();
  static void SetCurrentResolution(Resolution resolution);

  // fullScreen is true in every mode but Windowed. Turning it off selects Windowed, turning it
  // on in windowed mode selects FullScreenWindow.
  static bool fullScreen();
  static void SetFullScreen(bool fullScreen);
  static FullScreenMode fullScreenMode();
  static void SetFullScreenMode(FullScreenMode mode);

  static float dpi();
  static void SetDpi(float dpi);

  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);

  static void Reset();
};

}  // namespace Engine
