/*
 * Reads base-128 varints, low seven bits first, and undoes the zigzag mapping of signed values.
 */
#include "net/protobuf/Decoder.h"

#include <stdexcept>

namespace Quivel::Protobuf {

std::uint32_t Decoder::decodeUInt32(std::size_t offset, std::span<const std::uint8_t> bytes,
                                    std::size_t& length) {
  length = 0;
  std::uint32_t n = 0;
  // Example: AC 02 gives 44 + (2 << 7) = 300 with length 2.
  for (std::size_t k = 0; offset + k < bytes.size(); ++k) {
    const std::uint64_t part = bytes[offset + k] & 0x7F;
    const unsigned shift = static_cast<unsigned>(7 * k);
    // The fifth byte, at shift 28, may add at most 0x0F; later bytes pass only when they
    // contribute zero.
    if (part != 0 && (shift >= 32 || (part << shift) > 0xFFFFFFFFull))
      throw std::runtime_error("varint does not fit 32 bits");
    if (shift < 32) n += static_cast<std::uint32_t>(part << shift);
    length = k + 1;
    if (bytes[offset + k] < 0x80) break;
  }
  return n;
}

std::uint32_t Decoder::decodeUInt32(std::span<const std::uint8_t> bytes) {
  std::size_t length;
  return decodeUInt32(0, bytes, length);
}

// An odd m gives an all-ones mask that flips the halved value: 3 becomes 1, then -2. An even 4 is
// just halved to 2.
std::int32_t Decoder::unzigzag(std::uint32_t m) {
  return static_cast<std::int32_t>((m >> 1) ^ (~(m & 1) + 1));
}

std::int32_t Decoder::decodeSInt32(std::span<const std::uint8_t> bytes) {
  return unzigzag(decodeUInt32(bytes));
}

}  // namespace Quivel::Protobuf
