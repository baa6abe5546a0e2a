#pragma once
// Offsets of the four edges of a rectangle (padding, borders, slices), in pixels.
namespace Engine {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;

  constexpr RectOffset() = default;
  constexpr RectOffset(int left_, int right_, int top_, int bottom_)
      : left(left_), right(right_), top(top_), bottom(bottom_) {}

  constexpr int horizontal() const { return left + right; }
  constexpr int vertical() const { return top + bottom; }

  friend constexpr bool operator==(const RectOffset&, const RectOffset&) = default;
};

}  // namespace Engine
