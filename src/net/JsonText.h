#pragma once
// JSON values and their text forms as the host writes them: compact JSON whose numbers read
// back as the same value, integral doubles without a fraction, single-precision numbers in
// their shortest form, and the "True"/"False" spelling of booleans where a text form is asked.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

// Objects keep the order in which their keys were read or added.
using Json = nlohmann::ordered_json;

class JsonText {
 public:
  JsonText() = delete;

  // Compact JSON text (no spaces); numbers as FormatDouble / integers as decimal.
  static std::string Dump(const Json& value);
  // Parses JSON text; none when it is not well-formed JSON.
  static std::optional<Json> Parse(std::string_view text);
  // Parses JSON text that must be an object; none otherwise.
  static std::optional<Json> ParseObject(std::string_view text);

  // The text form of a value: a string is itself, a number its decimal text, a boolean
  // "True" or "False", null the empty text, arrays and objects their compact JSON text.
  static std::string ValueText(const Json& value);

  static std::string BoolText(bool value) { return value ? "True" : "False"; }
  // Shortest text that reads back as the same double; integral values carry no ".0".
  static std::string FormatDouble(double value);
  // Shortest text that reads back as the same single-precision value.
  static std::string FormatFloat(float value);
  // Fixed number of decimals; a value exactly half-way is rounded to the even digit.
  static std::string FormatFixed(double value, int decimals);
  // The double nearest to the float's shortest text (0.1f becomes 0.1), so that a
  // single-precision value shows its short form once stored in a Json number.
  static double FloatAsDouble(float value);
};
