#pragma once
// One client under test, its announcements recorded, and the steps that bring it to the test
// peer: Init, then the handshake.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NetPump.h"
#include "TestPeer.h"
#include "net/NetClock.h"

namespace NetTest {

constexpr const char* kFailed = "{\"code\":-1}";

class ClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    client = QuivelClient::Create();
    seen.Listen(*client);
  }
  void TearDown() override {
    if (client) client->Dispose();
    Quivel::DotNetClient::NetClock::Set(nullptr);
  }

  bool Pump(const std::function<bool()>& done, int maxMs = 5000) {
    return PumpUntil(done, {client.get()}, maxMs);
  }

  // Init and wait for its outcome.
  void Open(TestPeer& peer, const std::string& type = "tcp") {
    client->Init("127.0.0.1", peer.port(), seen.InitCallback(), type);
    ASSERT_TRUE(Pump([&] { return !seen.init.empty(); }));
    ASSERT_EQ(seen.init, std::vector<NetWorkState>{NetWorkState::CONNECTED});
  }
  // Init, handshake, and wait for the handshake callback.
  void OpenAndShake(TestPeer& peer, const std::string& type = "tcp", const std::string& user = "") {
    Open(peer, type);
    client->Connect(user, seen.Handshake());
    ASSERT_TRUE(Pump([&] { return !seen.handshakes.empty(); }));
  }

  std::shared_ptr<QuivelClient> client;
  Observed seen;
};

}  // namespace NetTest
