#pragma once
#include <cstdint>

namespace Quivel::DotNetClient {

// The type byte that opens every package on the wire.
enum class PackageType : std::int32_t {
  PKG_HANDSHAKE = 1,
  PKG_HANDSHAKE_ACK = 2,
  PKG_HEARTBEAT = 3,
  PKG_DATA = 4,
  PKG_KICK = 5,
};

}  // namespace Quivel::DotNetClient
