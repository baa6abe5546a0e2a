#include "net/JsonText.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonText, NumbersAndBooleansAsText) {
  struct Case {
    Json value;
    const char* text;
  };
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
  EXPECT_EQ(JsonText::Dump(Json(JsonText::FloatAsDouble(0.1f))), "0.1");
  EXPECT_EQ(JsonText::FormatDouble(static_cast<double>(0.1f)), "0.10000000149011612");
}

TEST(JsonText, FixedDecimalsRoundHalvesToEven) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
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
  EXPECT_EQ(JsonText::Dump(j), "{\"z\":1,\"a\":\"q\\\"\\n中\",\"m\":[1.5,2,null]}");
  EXPECT_EQ(JsonText::Dump(Json::object()), "{}");
}

TEST(JsonText, ParseObjectRejectsOtherValues) {
  EXPECT_TRUE(JsonText::ParseObject(R"({"a":1})"));
  for (const char* bad : {"[1]", "1", "\"x\"", "{", "", "{\"a\":}"})
    EXPECT_FALSE(JsonText::ParseObject(bad)) << bad;
}

}  // namespace
