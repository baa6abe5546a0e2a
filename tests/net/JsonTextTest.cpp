/*
 * Pins the exact text JsonText produces for numbers, strings and objects, and which inputs its
 * parser refuses. Tables pair values with expected text, while the float conversion is compared
 * with a second route through text over thousands of samples.
 */
#include "net/JsonText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(JsonText, NumbersAndBooleansAsText) {
  struct Case {
    Json value;
    const char* text;
  };
  // A boolean on its own is capitalised, but one nested in an object keeps the JSON spelling. Bare
  // strings lose their quotes and null gives empty text.
  const Case cases[] = {
      {Json(3.0), "3"},          {Json(-0.5), "-0.5"},     {Json(0.1), "0.1"},
      {Json(1e21), "1e+21"},     {Json(42), "42"},         {Json(-7), "-7"},
      {Json(true), "True"},      {Json(false), "False"},   {Json("text"), "text"},
      {Json(nullptr), ""},       {Json::parse(R"({"a":1.0,"b":[true]})"), R"({"a":1,"b":[true]})"},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonText::ValueText(c.value), c.text) << c.value.dump();
}

TEST(JsonText, FloatsInShortestSinglePrecisionForm) {
  EXPECT_EQ(JsonText::FormatFloat(0.1f), "0.1");
  EXPECT_EQ(JsonText::FormatFloat(3.0f), "3");
  EXPECT_EQ(JsonText::FormatFloat(1.0f / 3.0f), "0.33333334");
  // Widening 0.1f directly gives 0.10000000149011612, as the last check shows; FloatAsDouble picks
  // the double that prints as 0.1.
  EXPECT_EQ(JsonText::Dump(Json(JsonText::FloatAsDouble(0.1f))), "0.1");
  EXPECT_EQ(JsonText::FormatDouble(static_cast<double>(0.1f)), "0.10000000149011612");
}

// The double a decoded float becomes is the one nearest its shortest text, however it is found.
TEST(JsonText, FloatAsDoubleIsTheDoubleNearestTheShortestText) {
  auto viaText = [](float f) {
    const std::string text = JsonText::FormatFloat(f);
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
  };
  std::vector<float> samples = {0.0f, -0.0f, 0.1f, 0.25f, -2.5f, 3.75f, 1.0f / 3.0f, 1e-8f, 123456.7f,
                                65535.75f, 65536.25f, 4194303.75f, 16777215.0f, -32768.5f, 1e30f};
  for (int i = -4000; i <= 4000; ++i) samples.push_back(static_cast<float>(i) / 4.0f);
  // The fixed seed makes each run test the same bit patterns.
  std::uint32_t bits = 0x12345678u;
  for (int i = 0; i < 20000; ++i) {  // values spread over every magnitude
    bits = bits * 1664525u + 1013904223u;
    float f;
    std::memcpy(&f, &bits, 4);
    // NaN never equals itself, so it would fail the comparison below.
    if (std::isfinite(f)) samples.push_back(f);
  }
  for (float f : samples) {
    const double got = JsonText::FloatAsDouble(f);
    EXPECT_EQ(got, viaText(f)) << JsonText::FormatFloat(f);
    // Needed separately because -0.0 == 0.0 passes the equality check.
    EXPECT_EQ(std::signbit(got), std::signbit(f));
  }
}

TEST(JsonText, FixedDecimalsRoundHalvesToEven) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // Ties go to the even digit: 2.5 gives 2 but 3.5 gives 4. A negative value that rounds to zero
  // loses its sign, so -0.4 gives "0".
  const Case cases[] = {{2.5, 0, "2"},      {3.5, 0, "4"},     {0.125, 2, "0.12"},
                        {0.375, 2, "0.38"}, {-2.5, 0, "-2"},   {9.995, 2, "9.99"},  // 9.995 is below the tie
                        {99.5, 0, "100"},   {-0.4, 0, "0"},    {1.0, 3, "1.000"}};
  for (const auto& c : cases) EXPECT_EQ(JsonText::FormatFixed(c.value, c.decimals), c.text) << c.value;
}

TEST(JsonText, CompactDumpKeepsKeyOrderAndEscapes) {
  Json j = Json::object();
  j["z"] = 1;
  j["a"] = "q\"\n中";
  j["m"] = Json::array({1.5, 2.0, nullptr});
  // Keys stay in insertion order, z before a, and the non-ASCII character is written unescaped.
  EXPECT_EQ(JsonText::Dump(j), "{\"z\":1,\"a\":\"q\\\"\\n中\",\"m\":[1.5,2,null]}");
  EXPECT_EQ(JsonText::Dump(Json::object()), "{}");
}

TEST(JsonText, ParseObjectRejectsOtherValues) {
  EXPECT_TRUE(JsonText::ParseObject(R"({"a":1})"));
  // Valid JSON that is not an object is refused just like broken or empty text, by a false result.
  for (const char* bad : {"[1]", "1", "\"x\"", "{", "", "{\"a\":}"})
    EXPECT_FALSE(JsonText::ParseObject(bad)) << bad;
}

}  // namespace
