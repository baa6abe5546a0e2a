#pragma once
// Drives the main thread of a test for a bounded time: the main-thread hand-overs, the
// frame-end checks, and each client's Update, until the condition holds.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/loop/FrameHooks.h"
#include "engine/loop/Time.h"
#include "net/QuivelClient.h"

namespace NetTest {

using Quivel::DotNetClient::NetWorkState;
using Quivel::DotNetClient::QuivelClient;

inline void PumpFrame(const std::vector<QuivelClient*>& clients = {}) {
  Engine::FrameHooks::Run(Engine::FramePhase::Tasks);
  for (auto* c : clients) c->Update();
  Engine::FrameHooks::Run(Engine::FramePhase::EndOfFrame);
}

inline bool PumpUntil(const std::function<bool()>& done,
                      const std::vector<QuivelClient*>& clients = {}, int maxMs = 5000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
  for (;;) {
    PumpFrame(clients);
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Pumps a few more frames so that anything wrongly still in flight would show.
inline void PumpSettle(const std::vector<QuivelClient*>& clients = {}, int ms = 50) {
  PumpUntil([] { return false; }, clients, ms);
}

// A hand-driven clock that pool threads may read while the test advances it.
class SteppedClock final : public Engine::Clock {
 public:
  double Now() const override { return ms_.load() / 1000.0; }
  void AdvanceMs(long long ms) { ms_ += ms; }

 private:
  std::atomic<long long> ms_{1000000};
};

// What a client announced, in order.
struct Observed {
  std::vector<NetWorkState> states;     // the state listener
  std::vector<NetWorkState> init;       // the Init callback
  std::vector<std::string> handshakes;  // the handshake callback
  std::vector<std::string> replies;     // reply and push callbacks, in delivery order

  void Listen(QuivelClient& c) {
    c.NetWorkStateChangedEvent = [this](NetWorkState s) { states.push_back(s); };
  }
  QuivelClient::StateCallback InitCallback() {
    return [this](NetWorkState s) { init.push_back(s); };
  }
  QuivelClient::TextCallback Handshake() {
    return [this](const std::string& t) { handshakes.push_back(t); };
  }
  QuivelClient::TextCallback Reply(const std::string& tag) {
    return [this, tag](const std::string& t) { replies.push_back(tag + ":" + t); };
  }
  int Count(NetWorkState s) const {
    int n = 0;
    for (auto x : states) n += x == s;
    return n;
  }
};

}  // namespace NetTest
