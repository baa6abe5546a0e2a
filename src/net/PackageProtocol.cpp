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
  p.length = static_cast<std::uint32_t>(p.body.size());
  return p;
}

}  // namespace Quivel::DotNetClient
