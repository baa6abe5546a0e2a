/*
 * Tests, intersects and prints rectangles, reading edges through the xMin to yMax accessors so
 * that a negative width or height covers the same area.
 */
#include "engine/math/Rect.h"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <sstream>

namespace Engine {

bool Rect::Contains(Vector2 p) const {
  return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
}

bool Rect::Overlaps(const Rect& o) const {
  return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
}

Rect Rect::Intersection(const Rect& a, const Rect& b) {
  if (!a.Overlaps(b)) return zero;
  // Relies on the overlap check: x spans 0 to 4 and 3 to 9 give x 3, width 1, while disjoint spans
  // would give a negative width.
  return MinMaxRect(std::max(a.xMin(), b.xMin()), std::max(a.yMin(), b.yMin()),
                    std::min(a.xMax(), b.xMax()), std::min(a.yMax(), b.yMax()));
}

std::ostream& operator<<(std::ostream& os, const Rect& r) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(2) << "(x:" << r.x << ", y:" << r.y
       << ", width:" << r.width << ", height:" << r.height << ')';
  return os << text.str();
}

}  // namespace Engine
