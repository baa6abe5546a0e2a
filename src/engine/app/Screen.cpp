/*
 * Keeps the screen values the game reads and sets in one ScreenState behind Settings(), which is
 * built on first use. The getters and setters of Screen go through that one object, so a value set
 * in one place is seen by later readers. No call here touches a real display.
 */
#include "engine/app/Screen.h"

#include <stdexcept>

#include "engine/app/GuardedSettings.h"

namespace Engine {
namespace {

// A phone held upright, the device the host is made for.
struct ScreenState {
  // Starts equal to current, but the two part later: SetResolution writes only width and height,
  // SetCurrentResolution only current.
  int width = 1080;
  int height = 1920;
  Resolution current{1080, 1920, 60};
  FullScreenMode mode = FullScreenMode::FullScreenWindow;
  float dpi = 440.0f;
  int sleepTimeout = SleepTimeout::SystemSetting;
};

detail::GuardedSettings<ScreenState>& Settings() {
  static detail::GuardedSettings<ScreenState> settings;
  return settings;
}

}  // namespace

int Screen::width() { return Settings().Get(&ScreenState::width); }
int Screen::height() { return Settings().Get(&ScreenState::height); }

void Screen::SetResolution(int width, int height, bool fullScreen) {
  // Tested before any write, so a refused size leaves the old size and mode in place.
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("screen resolution must be positive, got " +
                                std::to_string(width) + " x " + std::to_string(height));
  Settings().With([&](ScreenState& s) {
    s.width = width;
    s.height = height;
    s.mode = fullScreen ? FullScreenMode::FullScreenWindow : FullScreenMode::Windowed;
  });
}

Resolution Screen::currentResolution() { return Settings().Get(&ScreenState::current); }
void Screen::SetCurrentResolution(Resolution resolution) {
  Settings().Set(&ScreenState::current, resolution);
}

// Derived from the mode; no separate flag is stored that could disagree with it.
bool Screen::fullScreen() { return fullScreenMode() != FullScreenMode::Windowed; }
void Screen::SetFullScreen(bool fullScreen) {
  // Reads and writes the mode in one With call. Asking for full screen while in
  // ExclusiveFullScreen or MaximizedWindow changes nothing.
  Settings().With([&](ScreenState& s) {
    if (!fullScreen)
      s.mode = FullScreenMode::Windowed;
    else if (s.mode == FullScreenMode::Windowed)
      s.mode = FullScreenMode::FullScreenWindow;
  });
}
FullScreenMode Screen::fullScreenMode() { return Settings().Get(&ScreenState::mode); }
void Screen::SetFullScreenMode(FullScreenMode mode) { Settings().Set(&ScreenState::mode, mode); }

float Screen::dpi() { return Settings().Get(&ScreenState::dpi); }
void Screen::SetDpi(float dpi) { Settings().Set(&ScreenState::dpi, dpi); }

int Screen::sleepTimeout() { return Settings().Get(&ScreenState::sleepTimeout); }
void Screen::SetSleepTimeout(int timeout) { Settings().Set(&ScreenState::sleepTimeout, timeout); }

void Screen::Reset() { Settings().Reset(); }

}  // namespace Engine
