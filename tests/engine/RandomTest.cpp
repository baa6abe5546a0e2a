/*
 * Samples the static Random calls and checks that equal seeds replay the same draws, that integer
 * ranges leave out their second bound and that float ranges stay within both. InitState resets the
 * state those calls share, so the tests seed it before drawing and get the same numbers on every
 * run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/random/Random.h"

using namespace Engine;

TEST(Random, SameSeedSameSequenceDifferentSeedDifferentSequence) {
  auto draw = [](int seed) {
    Random::InitState(seed);
    std::vector<float> values;
    for (int i = 0; i < 8; ++i) values.push_back(Random::value());
    return values;
  };
  EXPECT_EQ(draw(42), draw(42));
  EXPECT_NE(draw(42), draw(43));
  EXPECT_NE(draw(0), draw(-1));
}

TEST(Random, IntRangesExcludeTheUpperEnd) {
  struct Case {
    int a, b, lowest, highest;
  } cases[] = {
      {0, 3, 0, 2},      // every value of [0, 3) shows up
      {-2, 2, -2, 1},
      {5, 6, 5, 5},      // a single value
      {7, 7, 7, 7},      // empty range gives a
      {3, 0, 1, 3},      // reversed: (b, a]
      {INT_MIN, INT_MIN + 2, INT_MIN, INT_MIN + 1},
  };
  Random::InitState(1);
  for (const auto& c : cases) {
    std::set<int> seen;
    // The widest row holds four values, so 400 even draws miss a given one with a chance of 0.75
    // to the power 400; both ends can be expected to turn up.
    for (int i = 0; i < 400; ++i) {
      const int r = Random::Range(c.a, c.b);
      ASSERT_GE(r, c.lowest) << c.a << ".." << c.b;
      ASSERT_LE(r, c.highest) << c.a << ".." << c.b;
      seen.insert(r);
    }
    EXPECT_EQ(*seen.begin(), c.lowest) << c.a << ".." << c.b;
    EXPECT_EQ(*seen.rbegin(), c.highest) << c.a << ".." << c.b;
  }
  // The full span of int does not overflow.
  for (int i = 0; i < 100; ++i) {
    // The distance b - a is 4294967295 here, more than an int holds, so Range has to work it out
    // in a wider or unsigned type.
    const int r = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(r, INT_MAX);
  }
}

TEST(Random, FloatRangesIncludeBothEnds) {
  struct Case {
    float a, b;
  } cases[] = {{0.f, 1.f}, {-5.f, 5.f}, {2.5f, 2.5f}, {10.f, -10.f}, {1e6f, 1e6f + 1.f}};
  Random::InitState(7);
  for (const auto& c : cases) {
    const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    float seenLo = hi, seenHi = lo;
    for (int i = 0; i < 2000; ++i) {
      const float r = Random::Range(c.a, c.b);
      ASSERT_GE(r, lo);
      ASSERT_LE(r, hi);
      seenLo = std::min(seenLo, r);
      seenHi = std::max(seenHi, r);
    }
    // Spread over the range, not stuck in one corner.
    EXPECT_LE(seenLo, lo + (hi - lo) * 0.05f);
    // For -5..5 the largest draw must reach 4.5. Floats near 1e6 lie 0.0625 apart, so in the last
    // row the 5% margin rounds to one such step.
    EXPECT_GE(seenHi, hi - (hi - lo) * 0.05f);
  }
  for (int i = 0; i < 1000; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
  }
}
