#include "net/JsonText.h"
#include "engine/core/BoundedJson.h"

#include <charconv>
#include <cmath>

namespace {

std::string ShortestDouble(double value) {
  if (!std::isfinite(value)) return "null";  // JSON has no infinities or NaN
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

void DumpString(const std::string& s, std::string& out) {
  // Reuse the library's escaping (UTF-8 validated, control characters escaped).
  out += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void DumpTo(const Json& v, std::string& out) {
  switch (v.type()) {
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ',';
        first = false;
        DumpString(it.key(), out);
        out += ':';
        DumpTo(it.value(), out);
      }
      out += '}';
      break;
    }
    case Json::value_t::array: {
      out += '[';
      bool first = true;
      for (const auto& e : v) {
        if (!first) out += ',';
        first = false;
        DumpTo(e, out);
      }
      out += ']';
      break;
    }
    case Json::value_t::string:
      DumpString(v.get_ref<const std::string&>(), out);
      break;
    case Json::value_t::number_float:
      out += ShortestDouble(v.get<double>());
      break;
    case Json::value_t::number_integer:
      out += std::to_string(v.get<std::int64_t>());
      break;
    case Json::value_t::number_unsigned:
      out += std::to_string(v.get<std::uint64_t>());
      break;
    case Json::value_t::boolean:
      out += v.get<bool>() ? "true" : "false";
      break;
    default:
      out += "null";
      break;
  }
}

}  // namespace

std::string JsonText::Dump(const Json& value) {
  std::string out;
  DumpTo(value, out);
  return out;
}

std::optional<Json> JsonText::Parse(std::string_view text) {
  Json v = Engine::BoundedJson::ParseOrDiscard<Json>(text);
  if (v.is_discarded()) return std::nullopt;
  return v;
}

std::optional<Json> JsonText::ParseObject(std::string_view text) {
  auto v = Parse(text);
  if (!v || !v->is_object()) return std::nullopt;
  return v;
}

std::string JsonText::ValueText(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      return value.get<std::string>();
    case Json::value_t::boolean:
      return BoolText(value.get<bool>());
    case Json::value_t::null:
      return {};
    case Json::value_t::number_float:
      return FormatDouble(value.get<double>());
    default:
      return Dump(value);
  }
}

std::string JsonText::FormatDouble(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return ShortestDouble(value);
}

std::string JsonText::FormatFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::string JsonText::FormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) return FormatDouble(value);
  if (decimals < 0) decimals = 0;
  // Exact decimal expansion of the binary value, so ties are true ties and go to even.
  std::string exact(512, '\0');
  auto r = std::to_chars(exact.data(), exact.data() + exact.size(), std::fabs(value),
                         std::chars_format::fixed, 400);
  exact.resize(r.ptr - exact.data());
  auto dot = exact.find('.');
  std::string intPart = exact.substr(0, dot);
  std::string frac = dot == std::string::npos ? std::string() : exact.substr(dot + 1);
  std::string digits = intPart + frac.substr(0, std::min<std::size_t>(decimals, frac.size()));
  digits.append(decimals - std::min<std::size_t>(decimals, frac.size()), '0');
  std::string rest = frac.size() > static_cast<std::size_t>(decimals) ? frac.substr(decimals) : "";
  bool roundUp = false;
  if (!rest.empty()) {
    if (rest[0] > '5') {
      roundUp = true;
    } else if (rest[0] == '5') {
      bool beyond = rest.find_first_not_of('0', 1) != std::string::npos;
      roundUp = beyond || ((digits.back() - '0') % 2 == 1);
    }
  }
  if (roundUp) {
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0) digits.insert(digits.begin(), '1');
    else ++digits[i];
  }
  std::size_t intLen = digits.size() - decimals;
  std::string out = digits.substr(0, intLen);
  if (decimals > 0) out += "." + digits.substr(intLen);
  bool zero = digits.find_first_not_of('0') == std::string::npos;
  if (std::signbit(value) && !zero) out.insert(out.begin(), '-');
  return out;
}

double JsonText::FloatAsDouble(float value) {
  if (!std::isfinite(value)) return value;
  // Quarters below 65536 (whole numbers among them) are exact in few digits, and the float's
  // step there is too fine for a shorter text to name the same float: the short text is the
  // exact value, so the conversion through text can be skipped.
  const double exact = value;
  const double quarters = exact * 4;
  if (std::fabs(exact) < 65536.0 && quarters == std::trunc(quarters)) return exact;
  std::string text = FormatFloat(value);
  double d = 0;
  std::from_chars(text.data(), text.data() + text.size(), d);
  return d;
}
