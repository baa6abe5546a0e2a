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

  // Writes `bytes` to `relative` (a path PathUnder accepted) under the folder `base`, replacing
  // a file that is there. No link inside `base` is followed, neither a folder on the way nor
  // the file itself, so a link planted in the capture folder cannot send the write elsewhere.
  // Missing folders are not created. Fails with std::runtime_error.
  static void WriteUnder(const std::string& base, const std::string& relative,
                         const std::vector<std::uint8_t>& bytes);
};
