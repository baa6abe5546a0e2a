#pragma once
// Primitive encodings: unsigned varints, zigzag signed varints, little-endian floats.
#include <cstdint>
#include <string_view>
#include <vector>

namespace Quivel::Protobuf {

class Encoder {
 public:
  Encoder() = delete;

  static std::vector<std::uint8_t> encodeUInt32(std::uint32_t n);
  // Throws std::invalid_argument when the text is not an unsigned 32-bit decimal integer.
  static std::vector<std::uint8_t> encodeUInt32(std::string_view text);
  static std::vector<std::uint8_t> encodeSInt32(std::int32_t n);
  // Throws std::invalid_argument when the text is not a signed 32-bit decimal integer.
  static std::vector<std::uint8_t> encodeSInt32(std::string_view text);
  static std::vector<std::uint8_t> encodeFloat(float f);
  static std::size_t byteLength(std::string_view text) { return text.size(); }

  // Appending forms used by the message encoder.
  static void appendUInt32(std::vector<std::uint8_t>& out, std::uint32_t n) {
    while (n >= 0x80) {
      out.push_back(static_cast<std::uint8_t>(n | 0x80));
      n >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(n));
  }
  static std::uint32_t zigzag(std::int32_t n) {
    return (static_cast<std::uint32_t>(n) << 1) ^ static_cast<std::uint32_t>(n >> 31);
  }
  static std::uint32_t parseUInt32(std::string_view text);
  static std::int32_t parseInt32(std::string_view text);
  static double parseDouble(std::string_view text);
};

}  // namespace Quivel::Protobuf
