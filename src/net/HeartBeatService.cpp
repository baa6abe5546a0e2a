#include "net/HeartBeatService.h"

#include "net/NetClock.h"
#include "net/NetIo.h"
#include "net/Protocol.h"
#include "net/QuivelClient.h"

namespace Quivel::DotNetClient {

HeartBeatService::HeartBeatService(int intervalSeconds, std::weak_ptr<Protocol> protocol_)
    : interval_(intervalSeconds > 0 && intervalSeconds < 1000000 ? intervalSeconds * 1000 : 0),
      protocol(std::move(protocol_)) {}

void HeartBeatService::start() {
  if (interval_ < 1000) return;
  timeout_ = 0;
  lastTime = NetClock::NowMs();
  std::lock_guard guard(timerLock);
  timer = std::make_unique<asio::steady_timer>(NetIo::Context());
  arm();
}

// Called with timerLock held.
void HeartBeatService::arm() {
  std::weak_ptr<HeartBeatService> weak = weak_from_this();
  timer->expires_after(std::chrono::milliseconds(interval_));
  timer->async_wait([weak](const asio::error_code& ec) {
    if (ec) return;
    auto self = weak.lock();
    if (!self) return;
    self->sendHeartBeat();
    std::lock_guard guard(self->timerLock);
    if (self->timer) self->arm();
  });
}

bool HeartBeatService::running() const {
  std::lock_guard guard(timerLock);
  return timer != nullptr;
}

void HeartBeatService::stop() {
  std::lock_guard guard(timerLock);
  if (!timer) return;
  timer->cancel();
  timer.reset();
}

void HeartBeatService::resetTimeout() {
  timeout_ = 0;
  lastTime = NetClock::NowMs();
}

void HeartBeatService::sendHeartBeat() {
  auto p = protocol.lock();
  if (!p) return;
  timeout_ = NetClock::NowMs() - lastTime.load();
  if (timeout_ > 2 * static_cast<std::int64_t>(interval_)) {
    if (auto client = p->getQuivelClient()) client->connectionLost();
    return;
  }
  p->send(PackageType::PKG_HEARTBEAT);
}

}  // namespace Quivel::DotNetClient
