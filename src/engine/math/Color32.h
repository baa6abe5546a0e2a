#pragma once
// A colour with four 8-bit channels.
#include <cstdint>
#include <iosfwd>

#include "engine/math/Color.h"

namespace Engine {

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
      : r(r_), g(g_), b(b_), a(a_) {}
  // Channels clamped to [0, 1] and rounded to the nearest of 256 steps.
  Color32(Color c);
  operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

  static Color32 Lerp(Color32 x, Color32 y, float t);

  friend constexpr bool operator==(Color32 x, Color32 y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
  friend constexpr bool operator!=(Color32 x, Color32 y) { return !(x == y); }
};

// "RGBA(r, g, b, a)" as integers.
std::ostream& operator<<(std::ostream& os, Color32 c);

}  // namespace Engine
