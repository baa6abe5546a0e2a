/*
 * Checks vector and quaternion arithmetic, mostly at the edges: zero-length input, rounding,
 * clamping and opposite directions. Equality between these types is approximate, so EXPECT_EQ on
 * them allows tiny rounding errors, while angles are compared with an explicit tolerance. Text
 * output is tested through Log::ToText and through a plain stream.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

using namespace Engine;

namespace {

TEST(Vector3Test, AngleIsUnsignedClampedAndZeroForDegenerateVectors) {
  struct Case {
    Vector3 a, b;
    float degrees;
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, 90},
      {{1, 0, 0}, {-1, 0, 0}, 180},
      {{1, 1, 0}, {2, 2, 0}, 0},  // rounding puts the cosine a hair above 1: clamped
      {{0.3f, 0.1f, 0.7f}, {0.3f, 0.1f, 0.7f}, 0},
      {{0, 0, 0}, {1, 0, 0}, 0},
      {{1e-8f, 0, 0}, {0, 1e-8f, 0}, 0},  // below the 1e-15 threshold
      {{1, 0, 0}, {1, 1, 0}, 45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
    float angle = Vector3::Angle(c.a, c.b);
    // An arc cosine of a value just above 1 is NaN, so this catches a missing clamp.
    EXPECT_FALSE(std::isnan(angle));
    EXPECT_NEAR(angle, c.degrees, 1e-3f);
  }
  // The axis decides the sign: around up, turning from x to z is negative and from z to x
  // positive.
  EXPECT_NEAR(Vector3::SignedAngle({1, 0, 0}, {0, 0, 1}, Vector3::up), -90, 1e-3f);
  EXPECT_NEAR(Vector3::SignedAngle({0, 0, 1}, {1, 0, 0}, Vector3::up), 90, 1e-3f);
  EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, 1}), 90, 1e-3f);
}

TEST(Vector3Test, NormalisingANearlyZeroVectorGivesZero) {
  EXPECT_EQ(Vector3(3, 4, 0).normalized(), Vector3(0.6f, 0.8f, 0));
  // Without the cut-off for tiny lengths this would become the unit vector (1, 0, 0).
  EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero);
  EXPECT_EQ(Vector3::zero.normalized(), Vector3::zero);
  EXPECT_EQ(Vector4(0, 0, 0, 2).normalized(), Vector4(0, 0, 0, 1));
  EXPECT_EQ(Vector2(0, 1e-7f).normalized(), Vector2::zero);
}

TEST(Vector3Test, HelpersAndText) {
  EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);  // left-handed basis
  EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5);
  EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, 5, 6}), 32);
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), Vector3(3, 0, 0));
  // The step of 3 is longer than the distance of 1, so the result stops at the target instead of
  // passing it.
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), Vector3(1, 0, 0));
  // Lerp limits t to 1 and ends at 10, while LerpUnclamped carries on to 20.
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2), Vector3(10, 0, 0));
  EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 2), Vector3(20, 0, 0));
  EXPECT_EQ(Vector3::ProjectOnPlane({1, 1, 0}, Vector3::up), Vector3(1, 0, 0));
  // The part along the normal changes sign: (1, -1, 0) - 2 * (-1) * (0, 1, 0) = (1, 1, 0).
  EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up), Vector3(1, 1, 0));
  EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f)) << "comparison is approximate";
  EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.001f));
  EXPECT_EQ(Log::ToText(Vector3(1, -2.5f, 0.126f)), "(1.00, -2.50, 0.13)");
  EXPECT_EQ(Log::ToText(Vector2(1, 2)), "(1.00, 2.00)");
  EXPECT_EQ(Log::ToText(Quaternion::identity), "(0.00000, 0.00000, 0.00000, 1.00000)");
  std::ostringstream os;
  // The same number goes before and after the vector, so a precision left changed by the vector's
  // output would show in the second one.
  os << 1.23456 << ' ' << Vector3::one << ' ' << 1.23456;
  EXPECT_EQ(os.str(), "1.23456 (1.00, 1.00, 1.00) 1.23456") << "the stream's own format is kept";
}

TEST(Vector3Test, QuaternionOperations) {
  Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45, 1e-3f);
  EXPECT_EQ(Quaternion::Slerp(a, b, 2), b) << "t is clamped";
  EXPECT_EQ(Quaternion::Inverse(b) * b, Quaternion::identity);
  // The axis need not have unit length, and a zero axis gives the identity.
  EXPECT_EQ(Quaternion::AngleAxis(90, {0, 2, 0}), b);
  EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::zero), Quaternion::identity);
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::forward, Vector3::right) * Vector3::forward, Vector3::right);
  // Opposite vectors have a zero cross product, so it cannot supply the rotation axis here.
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::up, Vector3::down) * Vector3::up, Vector3::down);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30, 1e-3f);
  float angle;
  Vector3 axis;
  b.ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 90, 1e-3f);
  EXPECT_EQ(axis, Vector3::up);
}

}  // namespace
