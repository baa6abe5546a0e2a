#pragma once
// Builds and splits packages: one type byte, a 24-bit big-endian body length, the body.
#include <cstdint>
#include <span>
#include <vector>

#include "net/Package.h"

namespace Quivel::DotNetClient {

class PackageProtocol {
 public:
  PackageProtocol() = delete;

  static constexpr std::size_t kHeadLength = 4;
  static constexpr std::uint32_t kMaxBodyLength = 0xFFFFFF;

  // A package with an empty body: type, 0, 0, 0.
  static std::vector<std::uint8_t> encode(PackageType type);
  // Throws std::length_error when the body does not fit the 24-bit length field.
  static std::vector<std::uint8_t> encode(PackageType type, std::span<const std::uint8_t> body);
  // buf is exactly one package as the transporter assembled it; throws when it is shorter
  // than a head.
  static Package decode(std::span<const std::uint8_t> buf);
  // Whether the bytes, read from the first, are one or more whole packages of the known types
  // and nothing else.
  static bool isWholePackages(std::span<const std::uint8_t> bytes);
};

}  // namespace Quivel::DotNetClient
