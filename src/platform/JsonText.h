#pragma once
// How the SDK's JSON values are read as texts and numbers: a text unchanged, numbers as their
// digits, booleans as "True"/"False".
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace JsonText {

using Json = nlohmann::ordered_json;

// Parses a text that must hold a JSON object; fails with std::runtime_error otherwise.
Json ParseObject(const std::string& text);

// The text form of a value; none for null. Objects and arrays give their compact JSON.
std::optional<std::string> TextForm(const Json& value);

// A whole number unchanged, a fraction to the nearest integer (halves to even), a decimal
// text parsed, null as 0. Fails with std::runtime_error for anything else or outside 32 bits.
std::int32_t IntegerConversion(const Json& value);

}  // namespace JsonText
