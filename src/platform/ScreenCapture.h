#pragma once
// A picture of the whole screen as PNG bytes. A headless run has no framebuffer: the screen
// reads as one fixed colour, at the screen's size.
#include <cstdint>
#include <string>
#include <vector>

class ScreenCapture {
 public:
  // 24-bit RGB, encoded as PNG; fails with std::runtime_error when the screen has no pixels.
  static std::vector<std::uint8_t> CapturePng();

  // The file of a capture request: `relative` under `base`. Refuses (std::invalid_argument)
  // absolute paths, drive names and ".." segments, so an SDK message cannot write elsewhere.
  static std::string PathUnder(const std::string& base, const std::string& relative);
};
