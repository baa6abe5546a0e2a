/*
 * Defines the float colour value, its channel-wise arithmetic and the named constants. The
 * arithmetic treats alpha like the other channels and clamps nothing, so results can leave [0, 1].
 * Equality is delegated to Vector4.
 */
#pragma once
// A colour with float channels, nominally in [0, 1].
#include <iosfwd>

#include "engine/math/Vector4.h"

namespace Engine {

struct Color {
  // Alpha starts at 1, so a default Color is opaque black, unlike Color::clear.
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  // Explicit in both directions, so a vector is not taken for a colour by accident.
  explicit constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
  explicit constexpr operator Vector4() const { return {r, g, b, a}; }

  static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;

  static Color Lerp(Color x, Color y, float t);
  // The largest of r, g and b.
  float maxColorComponent() const;

  friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
  friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  // Scales alpha too: white * 0.5f is half grey with alpha 0.5.
  friend constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
  friend constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
  // Approximate, like vectors.
  friend bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }
  friend bool operator!=(Color x, Color y) { return !(x == y); }
};

// Defined after the struct because a constexpr member of type Color needs the complete type.
inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
// Not pure (1, 1, 0): red + green gives (1, 1, 0, 2), which differs from this in green, blue and
// alpha.
inline constexpr Color Color::yellow{1, 0.921568632f, 0.0156862754f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};

// "RGBA(r, g, b, a)" with three decimals.
std::ostream& operator<<(std::ostream& os, Color c);

}  // namespace Engine
