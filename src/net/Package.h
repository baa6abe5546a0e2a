#pragma once
#include <cstdint>
#include <vector>

#include "net/PackageType.h"

namespace Quivel::DotNetClient {

// One received package: its type and its body (the 4-byte head already taken off).
struct Package {
  PackageType type{};
  std::uint32_t length = 0;
  std::vector<std::uint8_t> body;
};

}  // namespace Quivel::DotNetClient
