/*
 * Writes and reads the four-byte package head, and checks that a run of bytes splits exactly into
 * packages.
 */
#include "net/PackageProtocol.h"

#include <stdexcept>

namespace Quivel::DotNetClient {

std::vector<std::uint8_t> PackageProtocol::encode(PackageType type) {
  return {static_cast<std::uint8_t>(type), 0, 0, 0};
}

std::vector<std::uint8_t> PackageProtocol::encode(PackageType type,
                                                  std::span<const std::uint8_t> body) {
  if (body.size() > kMaxBodyLength) throw std::length_error("package body too long");
  const auto n = static_cast<std::uint32_t>(body.size());
  std::vector<std::uint8_t> out;
  out.reserve(kHeadLength + n);
  out.push_back(static_cast<std::uint8_t>(type));
  // The length goes out high byte first: a body of 300 bytes gives 0, 1, 44.
  out.push_back(static_cast<std::uint8_t>(n >> 16));
  out.push_back(static_cast<std::uint8_t>(n >> 8));
  out.push_back(static_cast<std::uint8_t>(n));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Package PackageProtocol::decode(std::span<const std::uint8_t> buf) {
  if (buf.size() < kHeadLength) throw std::invalid_argument("package shorter than its head");
  Package p;
  p.type = static_cast<PackageType>(buf[0]);
  p.body.assign(buf.begin() + kHeadLength, buf.end());
  // The length is counted from the bytes present; the head's own length field is not read here.
  p.length = static_cast<std::uint32_t>(p.body.size());
  return p;
}

bool PackageProtocol::isWholePackages(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return false;
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (bytes.size() - at < kHeadLength) return false;
    const std::uint8_t type = bytes[at];
    if (type < static_cast<std::uint8_t>(PackageType::PKG_HANDSHAKE) ||
        type > static_cast<std::uint8_t>(PackageType::PKG_KICK))
      return false;
    // The reverse of encode: 0, 1, 44 gives 256 + 44 = 300.
    const std::size_t length = bytes[at + 1] * 65536u + bytes[at + 2] * 256u + bytes[at + 3];
    // The check above ensures a full head remains, so this subtraction cannot wrap below zero.
    if (bytes.size() - at - kHeadLength < length) return false;
    at += kHeadLength + length;
  }
  return true;
}

}  // namespace Quivel::DotNetClient
