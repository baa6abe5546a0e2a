#include "net/NetClock.h"

#include <cmath>
#include <mutex>

namespace Quivel::DotNetClient {
namespace {

std::mutex& ClockLock() {
  static std::mutex lock;
  return lock;
}

std::shared_ptr<Engine::Clock>& Installed() {
  static std::shared_ptr<Engine::Clock> clock = std::make_shared<Engine::RealClock>();
  return clock;
}

}  // namespace

std::int64_t NetClock::NowMs() {
  std::shared_ptr<Engine::Clock> clock;
  {
    std::lock_guard guard(ClockLock());
    clock = Installed();
  }
  return static_cast<std::int64_t>(std::floor(clock->Now() * 1000.0));
}

void NetClock::Set(std::shared_ptr<Engine::Clock> clock) {
  if (!clock) clock = std::make_shared<Engine::RealClock>();
  std::lock_guard guard(ClockLock());
  Installed() = std::move(clock);
}

}  // namespace Quivel::DotNetClient
