/*
 * Compares cubic Bezier points with values worked out by hand, at both ends, at two places between
 * and on a straight line.
 */
#include "engine/math/Bezier.h"

#include <gtest/gtest.h>

using Engine::Bezier;
using Engine::Vector3;

TEST(BezierTest, CubicPointsFollowTheBernsteinWeights) {
  const Vector3 p0(0, 0, 0), p1(0, 4, 0), p2(8, 4, 0), p3(8, 0, 8);
  struct Case {
    float t;
    Vector3 expected;
  } cases[] = {
      {0, p0},
      {1, p3},
      // weights 1/8, 3/8, 3/8, 1/8
      {0.5f, {4, 3, 1}},
      // weights 27/64, 27/64, 9/64, 1/64
      {0.25f, {72.0f / 64 + 8.0f / 64, 144.0f / 64, 8.0f / 64}},
  };
  for (const auto& c : cases) {
    // At 0.5, x is 3/8 * 8 + 1/8 * 8 = 4, y is 3/8 * 4 + 3/8 * 4 = 3 and z is 1/8 * 8 = 1.
    const Vector3 p = Bezier::Cubic(p0, p1, p2, p3, c.t);
    EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.t;
    EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.t;
    EXPECT_FLOAT_EQ(p.z, c.expected.z) << c.t;
  }
  const Vector3 straight = Bezier::Cubic({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 0.75f);
  EXPECT_FLOAT_EQ(straight.x, 2.25f) << "evenly spaced control points move evenly";
}
