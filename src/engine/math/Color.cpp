/*
 * Blends colours channel by channel, alpha included, with t clamped to [0, 1], and prints them
 * through the tuple writer shared with the matrix and quaternion code.
 */
#include "engine/math/Color.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/math/TupleText.h"

namespace Engine {

Color Color::Lerp(Color x, Color y, float t) {
  t = Mathf::Clamp01(t);
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

float Color::maxColorComponent() const { return std::max({r, g, b}); }

std::ostream& operator<<(std::ostream& os, Color c) {
  return detail::WriteTuple(os, {c.r, c.g, c.b, c.a}, 3, "RGBA");
}

}  // namespace Engine
