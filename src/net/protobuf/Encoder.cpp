/*
 * Parses number text strictly and encodes numbers as varints, zigzag varints or little-endian
 * floats; the text overloads parse first, so bad text throws before any byte is produced.
 */
#include "net/protobuf/Encoder.h"

#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Quivel::Protobuf {
namespace {

// from_chars skips no spaces and takes no leading plus sign, and the pointer check refuses
// leftovers, so " 5", "+5", "5x" and empty text all throw, as does a value out of range for T.
template <class T>
T ParseWhole(std::string_view text, const char* what) {
  T value{};
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
    throw std::invalid_argument(std::string("not ") + what + ": \"" + std::string(text) + "\"");
  return value;
}

}  // namespace

std::uint32_t Encoder::parseUInt32(std::string_view text) {
  return ParseWhole<std::uint32_t>(text, "an unsigned 32-bit integer");
}

std::int32_t Encoder::parseInt32(std::string_view text) {
  return ParseWhole<std::int32_t>(text, "a 32-bit integer");
}

double Encoder::parseDouble(std::string_view text) {
  return ParseWhole<double>(text, "a number");
}

std::vector<std::uint8_t> Encoder::encodeUInt32(std::uint32_t n) {
  std::vector<std::uint8_t> out;
  appendUInt32(out, n);
  return out;
}

std::vector<std::uint8_t> Encoder::encodeUInt32(std::string_view text) {
  return encodeUInt32(parseUInt32(text));
}

// Zigzag keeps small negatives short: -3 becomes 5, one byte, where its plain two's-complement
// bits would take five.
std::vector<std::uint8_t> Encoder::encodeSInt32(std::int32_t n) { return encodeUInt32(zigzag(n)); }

std::vector<std::uint8_t> Encoder::encodeSInt32(std::string_view text) {
  return encodeSInt32(parseInt32(text));
}

std::vector<std::uint8_t> Encoder::encodeFloat(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, 4);
  // Shifting fixes the byte order whatever the host's: 1.0f is 0x3F800000 and gives 00 00 80 3F.
  return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
          static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

}  // namespace Quivel::Protobuf
