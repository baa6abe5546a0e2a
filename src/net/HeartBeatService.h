#pragma once
// Keeps the connection alive: a heartbeat every interval, and the connection given up when the
// server has been silent (no heartbeat, no data) for more than two intervals.
#include <asio.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace Quivel::DotNetClient {

class Protocol;

class HeartBeatService : public std::enable_shared_from_this<HeartBeatService> {
 public:
  HeartBeatService(int intervalSeconds, std::weak_ptr<Protocol> protocol);

  void start();
  void stop();
  void resetTimeout();
  // One timer tick: gives the server up, or sends a heartbeat.
  void sendHeartBeat();

  int interval() const { return interval_; }
  // Milliseconds of silence as measured at the last tick.
  std::int64_t timeout() const { return timeout_.load(); }
  bool running() const;

 private:
  void arm();

  int interval_;
  std::atomic<std::int64_t> timeout_{0};
  std::atomic<std::int64_t> lastTime{0};  // NetClock milliseconds
  std::weak_ptr<Protocol> protocol;
  mutable std::mutex timerLock;
  std::unique_ptr<asio::steady_timer> timer;
};

}  // namespace Quivel::DotNetClient
