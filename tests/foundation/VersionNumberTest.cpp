/*
 * Checks that VersionNumber parses two to four decimal components, refuses other text, and orders
 * versions by component.
 */
#include <gtest/gtest.h>

#include "foundation/VersionNumber.h"

TEST(VersionNumber, ParsingAcceptsTwoToFourDecimalComponents) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {{"1.0", true},       {"1.2.3", true},  {"1.2.3.4", true}, {"0.0", true},
                        {"1", false},        {"1.2.3.4.5", false}, {"", false},   {"1..2", false},
                        {"1.2.", false},     {".1.2", false},  {"-1.2", false},   {"1.a", false},
                        {"1. 2", false},     {"99999999999.1", false}};
  // TryParse and Parse must agree on each text. "99999999999.1" has the right shape but its first
  // component exceeds a 32-bit integer.
  for (const auto& c : cases) {
    EXPECT_EQ(VersionNumber::TryParse(c.text).has_value(), c.valid) << c.text;
    if (!c.valid) EXPECT_THROW(VersionNumber::Parse(c.text), VersionFormatError) << c.text;
  }
  EXPECT_EQ(VersionNumber::Parse("01.2.3").ToString(), "1.2.3");
}

TEST(VersionNumber, MissingComponentsRankLowest) {
  // An absent component ranks below an explicit zero, so "1.2" and "1.2.0" differ. Comparison is
  // numeric: 10 is above 3, where text order would reverse them.
  auto v = [](const char* t) { return VersionNumber::Parse(t); };
  EXPECT_LT(v("1.0"), v("1.0.0"));
  EXPECT_LT(v("1.0.0"), v("1.0.0.0"));
  EXPECT_LT(v("1.2.3"), v("1.2.10"));
  EXPECT_GT(v("2.0"), v("1.9.9.9"));
  EXPECT_NE(v("1.2"), v("1.2.0"));
  EXPECT_EQ(v("1.2.3"), VersionNumber(1, 2, 3));
}
