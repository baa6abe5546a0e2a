#pragma once
// Primitive decodings: unsigned varints and zigzag signed varints.
#include <cstdint>
#include <span>

namespace Quivel::Protobuf {

class Decoder {
 public:
  Decoder() = delete;

  // The varint at offset and the number of bytes it took (0 and 0 at or past the end). Stops
  // at the end of the bytes when no terminating byte comes; throws std::runtime_error when a
  // byte's contribution does not fit 32 bits.
  static std::uint32_t decodeUInt32(std::size_t offset, std::span<const std::uint8_t> bytes,
                                    std::size_t& length);
  static std::uint32_t decodeUInt32(std::span<const std::uint8_t> bytes);
  static std::int32_t decodeSInt32(std::span<const std::uint8_t> bytes);
  static std::int32_t unzigzag(std::uint32_t m);
};

}  // namespace Quivel::Protobuf
