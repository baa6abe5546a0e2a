/*
 * Numbers the connection states that the client reports to its listeners.
 */
#pragma once
#include <cstdint>

namespace Quivel::DotNetClient {

enum class NetWorkState : std::int32_t {
  CLOSED = 0,
  CONNECTING = 1,
  CONNECTED = 2,
  DISCONNECTED = 3,
  TIMEOUT = 4,
  ERROR = 5,
};

}  // namespace Quivel::DotNetClient
