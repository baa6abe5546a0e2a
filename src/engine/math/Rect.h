#pragma once
// An axis-aligned 2-D rectangle: position of its minimum corner and its size.
#include <iosfwd>

#include "engine/math/Vector2.h"

namespace Engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  static const Rect zero;

  float xMin() const { return width < 0 ? x + width : x; }
  float yMin() const { return height < 0 ? y + height : y; }
  float xMax() const { return width < 0 ? x : x + width; }
  float yMax() const { return height < 0 ? y : y + height; }
  Vector2 position() const { return {x, y}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  Vector2 min() const { return {xMin(), yMin()}; }
  Vector2 max() const { return {xMax(), yMax()}; }

  // Inclusive of the minimum edges, exclusive of the maximum ones.
  bool Contains(Vector2 point) const;
  // True when the interiors intersect (touching edges do not count).
  bool Overlaps(const Rect& other) const;
  // The intersection; a zero rectangle when they do not overlap.
  static Rect Intersection(const Rect& a, const Rect& b);

  friend constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
  friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

inline constexpr Rect Rect::zero{0, 0, 0, 0};

// "(x:0.00, y:0.00, width:0.00, height:0.00)".
std::ostream& operator<<(std::ostream& os, const Rect& r);

}  // namespace Engine
