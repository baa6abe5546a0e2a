#include <gtest/gtest.h>

#include "platform/JsonText.h"

using JsonText::Json;

TEST(JsonText, TextFormOfEachKind) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {R"("abc")", "abc"}, {"12", "12"},     {"-3", "-3"},     {"6.5", "6.5"},
      {"7.0", "7"},        {"true", "True"}, {"false", "False"}, {"null", std::nullopt},
      {R"({"a":1})", R"({"a":1})"},
  };
  for (const auto& [json, text] : cases) {
    SCOPED_TRACE(json);
    EXPECT_EQ(JsonText::TextForm(Json::parse(json)), text);
  }
}

TEST(JsonText, IntegerConversionRoundsHalvesToEvenAndRefusesWhatDoesNotFit) {
  const std::pair<const char*, int> cases[] = {
      {"5", 5},     {"6.5", 6},    {"7.5", 8},       {"-2.5", -2},         {"2.4", 2},
      {R"("42")", 42}, {R"(" -7 ")", -7}, {"null", 0}, {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
  };
  for (const auto& [json, value] : cases) {
    SCOPED_TRACE(json);
    EXPECT_EQ(JsonText::IntegerConversion(Json::parse(json)), value);
  }
  for (const char* bad : {"2147483648", "-2147483649", "1e12", R"("12a")", R"("")", R"("4.5")", "true",
                          "[1]", R"({"a":1})", R"("99999999999999999999")"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(JsonText::IntegerConversion(Json::parse(bad)), std::runtime_error);
  }
}

TEST(JsonText, ParseObjectRefusesOtherTexts) {
  EXPECT_EQ(JsonText::ParseObject(R"({"b":1,"a":2})").begin().key(), "b");
  for (const char* bad : {"", "[]", "3", "\"x\"", "{", "null"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(JsonText::ParseObject(bad), std::runtime_error);
  }
}
