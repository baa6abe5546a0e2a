/*
 * Checks the math types against values worked out by hand: scalar helpers, boxes, rectangles and
 * rays, then matrices and colours. Much of it pins down edge behaviour, such as clamping,
 * wrap-around, ties in rounding and whether touching counts as overlapping.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/log/Log.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"

using namespace Engine;

namespace {

TEST(MathfTest, ScalarHelpers) {
  // LerpAngle goes half of the 20 degrees from 350 to 10 and gives 360, not wrapped to 0.
  // PingPong(3, 2) climbs to 2 and comes back to 1.
  struct Case {
    const char* name;
    float actual, expected;
  } cases[] = {
      {"Lerp clamps", Mathf::Lerp(0, 10, 1.5f), 10},
      {"Lerp", Mathf::Lerp(0, 10, 0.25f), 2.5f},
      {"LerpUnclamped", Mathf::LerpUnclamped(0, 10, -1), -10},
      {"InverseLerp", Mathf::InverseLerp(10, 20, 15), 0.5f},
      {"InverseLerp of an empty range", Mathf::InverseLerp(3, 3, 5), 0},
      {"MoveTowards stops at the target", Mathf::MoveTowards(1, 2, 5), 2},
      {"MoveTowards down", Mathf::MoveTowards(5, 0, 2), 3},
      {"Clamp", Mathf::Clamp(7.0f, 0.0f, 5.0f), 5},
      {"Clamp01", Mathf::Clamp01(-1), 0},
      {"Repeat of a negative value", Mathf::Repeat(-1, 360), 359},
      {"Repeat", Mathf::Repeat(725, 360), 5},
      {"DeltaAngle across zero", Mathf::DeltaAngle(350, 10), 20},
      {"DeltaAngle backwards", Mathf::DeltaAngle(10, 350), -20},
      {"LerpAngle the short way", Mathf::LerpAngle(350, 10, 0.5f), 360},
      {"PingPong", Mathf::PingPong(3, 2), 1},
      {"Sign of zero", Mathf::Sign(0), 1},
      {"SmoothStep half way", Mathf::SmoothStep(0, 1, 0.5f), 0.5f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-4f) << c.name;
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  // Ties go to the even neighbour, so 2.5 becomes 2 while 3.5 becomes 4.
  EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
  EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
}

TEST(MathfTest, BoundsRectAndRays) {
  // The arguments are centre and size, so the box spans -1 to 1 on each axis. A ray from z = -5
  // meets it at z = -1, a distance of 4.
  Bounds box({0, 0, 0}, {2, 2, 2});
  float d = -1;
  EXPECT_TRUE(box.IntersectRay(Ray({0, 0, -5}, {0, 0, 1}), d));
  EXPECT_FLOAT_EQ(d, 4);
  EXPECT_TRUE(box.IntersectRay(Ray({0, 0, 0}, {1, 0, 0}), d));
  EXPECT_FLOAT_EQ(d, 0) << "from inside";
  EXPECT_FALSE(box.IntersectRay(Ray({0, 5, -5}, {0, 0, 1})));
  EXPECT_FALSE(box.IntersectRay(Ray({0, 0, 5}, {0, 0, 1}))) << "behind the origin";
  box.Encapsulate(Vector3(3, 0, 0));
  EXPECT_EQ(box.min(), Vector3(-1, -1, -1));
  EXPECT_EQ(box.max(), Vector3(3, 1, 1));
  EXPECT_TRUE(box.Contains({3, 1, 1}));
  // The other box spans x from 3 to 5 and only touches this one at x = 3, which counts here,
  // unlike the touching rectangles below.
  EXPECT_TRUE(box.Intersects(Bounds({4, 0, 0}, {2, 2, 2})));

  Rect r(0, 0, 10, 5);
  EXPECT_TRUE(r.Contains({0, 0}));
  EXPECT_FALSE(r.Contains({10, 5}));
  EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
  EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5))) << "touching edges";
  // The shared part runs from x 5 to 10 and y 2 to 5, giving a width of 5 and a height of 3.
  EXPECT_EQ(Rect::Intersection(r, Rect(5, 2, 10, 10)), Rect(5, 2, 5, 3));
  // With a negative width the left edge is 10 - 10 = 0, not the given x.
  EXPECT_EQ(Rect(10, 0, -10, 5).xMin(), 0);
  EXPECT_EQ(Log::ToText(r), "(x:0.00, y:0.00, width:10.00, height:5.00)");
}

TEST(MathfTest, MatricesAndColours) {
  // Scale comes first, then rotation, then translation: (0, 0, 1) grows to (0, 0, 2), turns to (2,
  // 0, 0) and moves to (3, 2, 3). MultiplyVector leaves out the translation.
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  EXPECT_EQ(m.MultiplyPoint({0, 0, 1}), Vector3(3, 2, 3));
  EXPECT_EQ(m.MultiplyPoint3x4({0, 0, 1}), Vector3(3, 2, 3));
  EXPECT_EQ(m.MultiplyVector({0, 0, 1}), Vector3(2, 0, 0));
  EXPECT_EQ(m.inverse().MultiplyPoint({3, 2, 3}), Vector3(0, 0, 1));
  EXPECT_FLOAT_EQ(m(0, 3), 1) << "(row, column): the translation is the last column";
  EXPECT_EQ((m * m.inverse()).MultiplyPoint({4, 5, 6}), Vector3(4, 5, 6));

  // Half of 255 is 127.5 and rounds to 128, and the alpha of 2 is clamped to 255. The other way,
  // 51 / 255 gives 0.2.
  Color32 c(Color(1, 0.5f, 0, 2));
  EXPECT_EQ(c, Color32(255, 128, 0, 255));
  EXPECT_EQ(Color(Color32(255, 0, 51, 255)), Color(1, 0, 0.2f, 1));
  EXPECT_EQ(Log::ToText(Color::red), "RGBA(1.000, 0.000, 0.000, 1.000)");
  EXPECT_EQ(Log::ToText(Color32(1, 2, 3, 4)), "RGBA(1, 2, 3, 4)");
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
}

}  // namespace
