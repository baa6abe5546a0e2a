/*
 * Parses JSON text and converts single values to text or to a 32-bit integer. Integers, fractions
 * and numeric texts take separate paths, which meet in one range check before narrowing. Failures
 * raised here are std::runtime_error, with the offending value or its description in the message.
 */
#include "platform/JsonText.h"
#include "engine/core/BoundedJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace JsonText {

Json ParseObject(const std::string& text) {
  Json parsed;
  try {
    parsed = Engine::BoundedJson::Parse<Json>(text);
  } catch (const Json::parse_error& e) {
    throw std::runtime_error(std::string("not a JSON object: ") + e.what());
  }
  // Valid JSON such as [1] or 5 parses but stops here; the message quotes at most 200 bytes of it.
  if (!parsed.is_object()) throw std::runtime_error("not a JSON object: " + text.substr(0, 200));
  return parsed;
}

std::optional<std::string> TextForm(const Json& value) {
  if (value.is_null()) return std::nullopt;
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  if (value.is_number_float()) {
    double d = value.get<double>();
    // Whole values below 1e15 lose their fraction part, so 3.0 gives "3", while 2.5 falls through
    // to dump().
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
      return std::to_string(static_cast<long long>(d));
    }
  }
  return value.dump();
}

namespace {

// Compares in the wide type before narrowing: 2147483647 passes, 2147483648 throws. The JSON value
// serves only the message.
std::int32_t Checked(long double v, const Json& value) {
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
    throw std::runtime_error("value was either too large or too small for an Int32: " + value.dump());
  }
  return static_cast<std::int32_t>(v);
}

}  // namespace

std::int32_t IntegerConversion(const Json& value) {
  if (value.is_null()) return 0;
  if (value.is_number_integer()) {
    // Unsigned values also count as integers. Read as signed, 18446744073709551615 would turn into
    // -1 and pass the range check.
    if (value.is_number_unsigned()) return Checked(static_cast<long double>(value.get<std::uint64_t>()), value);
    return Checked(static_cast<long double>(value.get<std::int64_t>()), value);
  }
  if (value.is_number_float()) {
    double d = value.get<double>();
    // NaN compares false against both limits, so Checked would not stop it.
    if (!std::isfinite(d)) throw std::runtime_error("not a finite number: " + value.dump());
    // 2.5 gives 2 and 3.5 gives 4.
    return Checked(std::nearbyint(d), value);  // the default rounding mode: halves to even
  }
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    std::size_t b = s.find_first_not_of(" \t");
    std::size_t e = s.find_last_not_of(" \t");
    if (b == std::string::npos) throw std::runtime_error("input string was not in a correct format: \"\"");
    const char* first = s.data() + b;
    // std::from_chars accepts a minus sign but no plus, so a leading plus is skipped by hand.
    if (*first == '+') ++first;
    std::int64_t n = 0;
    auto [ptr, ec] = std::from_chars(first, s.data() + e + 1, n);
    // Catches only texts beyond 64 bits; "3000000000" parses and is rejected by Checked below.
    if (ec == std::errc::result_out_of_range) {
      throw std::runtime_error("value was either too large or too small for an Int32: " + s);
    }
    // The whole trimmed text must be consumed: "1.5" stops at the point and fails, although the
    // JSON number 1.5 is rounded.
    if (ec != std::errc() || ptr != s.data() + e + 1) {
      throw std::runtime_error("input string was not in a correct format: \"" + s + "\"");
    }
    return Checked(static_cast<long double>(n), value);
  }
  throw std::runtime_error("cannot convert to an integer: " + Engine::BoundedJson::Describe(value));
}

}  // namespace JsonText
