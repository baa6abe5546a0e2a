/*
 * Converts float colours to bytes, blends byte colours and prints them.
 */
#include "engine/math/Color32.h"

#include <cmath>
#include <ostream>

#include "engine/math/Mathf.h"

namespace Engine {
namespace {
std::uint8_t ToByte(float channel) {
  // Clamping first keeps the rounded value within a byte; 0.5 gives 127.5, which rounds to 128.
  return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(channel) * 255.0f));
}
std::uint8_t LerpByte(std::uint8_t x, std::uint8_t y, float t) {
  // The difference is taken as int, so falling channels work. The cast truncates: 0 to 255 at 0.5
  // gives 127.
  return static_cast<std::uint8_t>(x + (y - x) * t);
}
}  // namespace

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(Color32 x, Color32 y, float t) {
  t = Mathf::Clamp01(t);
  return {LerpByte(x.r, y.r, t), LerpByte(x.g, y.g, t), LerpByte(x.b, y.b, t), LerpByte(x.a, y.a, t)};
}

std::ostream& operator<<(std::ostream& os, Color32 c) {
  return os << "RGBA(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ')';
}

}  // namespace Engine
