#pragma once
// The monotonic clock that the connection's time limits are measured on (heartbeat silence,
// host-name lookup). Tests install a hand-driven clock.
#include <cstdint>
#include <memory>

#include "engine/loop/Time.h"

namespace Quivel::DotNetClient {

class NetClock {
 public:
  NetClock() = delete;
  // Whole milliseconds since the clock's origin.
  static std::int64_t NowMs();
  // None restores the real monotonic clock. The clock is read from pool threads.
  static void Set(std::shared_ptr<Engine::Clock> clock);
};

}  // namespace Quivel::DotNetClient
