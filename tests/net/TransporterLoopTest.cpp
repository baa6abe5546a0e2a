// The receive loop and the send queue over a scripted socket: each receive and send completes
// only when the test says so, with the bytes or the error the test chooses.
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <future>

#include "engine/log/Log.h"
#include "net/PackageProtocol.h"
#include "net/Transporter.h"

using namespace Quivel::DotNetClient;
using Bytes = std::vector<std::uint8_t>;

namespace {

class ScriptedSocket final : public NetSocket {
 public:
  ScriptedSocket(asio::io_context& io, Kind kind)
      : NetSocket(kind, asio::make_strand(io), kind == Kind::Stream ? kStreamReceive : 16) {}

  void AsyncConnect(const asio::ip::address&, std::uint16_t, ConnectHandler) override {}
  void AsyncReceive(std::uint8_t* data, std::size_t size, IoHandler handler) override {
    ++receives;
    pendingData = data;
    pendingSize = size;
    pendingReceive = std::move(handler);
  }
  void AsyncSend(std::shared_ptr<const std::vector<std::uint8_t>> data, IoHandler handler) override {
    sent.push_back(*data);
    pendingSends.push_back(std::move(handler));
  }

  // Completes the outstanding receive with these bytes (or the error).
  void Deliver(const Bytes& bytes, asio::error_code ec = {}) {
    ASSERT_TRUE(pendingReceive);
    auto h = std::move(pendingReceive);
    pendingReceive = nullptr;
    const std::size_t n = std::min(bytes.size(), pendingSize);
    std::copy(bytes.begin(), bytes.begin() + n, pendingData);
    h(ec, n);
  }
  void CompleteSend(asio::error_code ec = {}) {
    auto h = std::move(pendingSends.front());
    pendingSends.pop_front();
    h(ec, 0);
  }

  int receives = 0;
  IoHandler pendingReceive;
  std::uint8_t* pendingData = nullptr;
  std::size_t pendingSize = 0;
  std::vector<Bytes> sent;
  std::deque<IoHandler> pendingSends;

 protected:
  void CloseOnStrand() override {}
};

struct Loop {
  explicit Loop(NetSocket::Kind kind = NetSocket::Kind::Stream)
      : socket(std::make_shared<ScriptedSocket>(io, kind)) {
    t = std::make_shared<Transporter>(socket, [this](Bytes&& b) {
      if (b.size() > 4 && b[4] == 0xEE) throw std::runtime_error("bad message");
      delivered.push_back(std::move(b));
    });
    t->onDisconnect = [this] { ++disconnects; };
    t->onError = [this] { ++errors; };
    t->start();
  }
  // A real socket's close aborts its outstanding handlers, which hold the transporter; the
  // scripted one has to let go of them by hand.
  ~Loop() {
    socket->pendingReceive = nullptr;
    socket->pendingSends.clear();
  }
  asio::io_context io;
  std::shared_ptr<ScriptedSocket> socket;
  std::shared_ptr<Transporter> t;
  std::vector<Bytes> delivered;
  int disconnects = 0;
  int errors = 0;
};

TEST(TransporterLoop, NextReceiveBeginsAfterTheChunkIsProcessed) {
  Loop l;
  EXPECT_EQ(l.socket->receives, 1);
  EXPECT_EQ(l.socket->pendingSize, 1024u);
  l.socket->Deliver(Bytes{3, 0, 0, 0, 3, 0, 0, 0});
  EXPECT_EQ(l.delivered.size(), 2u);
  EXPECT_EQ(l.socket->receives, 2);
}

TEST(TransporterLoop, ZeroBytesMeansThePeerClosed) {
  Loop l;
  l.socket->Deliver(Bytes{});
  EXPECT_EQ(l.disconnects, 1);
  EXPECT_EQ(l.errors, 0);
  EXPECT_EQ(l.socket->receives, 1);
}

TEST(TransporterLoop, SocketErrorGoesToOnError) {
  Engine::LogCapture log;
  Loop l;
  l.socket->Deliver(Bytes{}, asio::error::connection_reset);
  EXPECT_EQ(l.errors, 1);
  EXPECT_EQ(l.socket->receives, 1);
}

TEST(TransporterLoop, FailureWhileProcessingIsLoggedAndEndsTheConnection) {
  Engine::LogCapture log;
  Loop l;
  l.socket->Deliver(Bytes{4, 0, 0, 1, 0xEE});
  EXPECT_EQ(l.errors, 1);
  EXPECT_EQ(l.socket->receives, 1);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "bad message"));
}

// A real datagram socket whose receive is smaller than the datagram: the platform cuts it to
// the receive size, which the loop recognises and refuses rather than misread.
TEST(TransporterLoop, TruncatedDatagramEndsTheConnection) {
  Engine::LogCapture log;
  const auto loopback = asio::ip::make_address("127.0.0.1");
  asio::io_context io;
  asio::ip::udp::socket peer(io, {loopback, 0});
  auto socket = NetSocket::Create(NetSocket::Kind::Datagram, loopback);
  socket->setReceiveSize(64);
  std::promise<asio::error_code> connected;
  socket->AsyncConnect(loopback, peer.local_endpoint().port(),
                       [&](const asio::error_code& ec) { connected.set_value(ec); });
  ASSERT_FALSE(connected.get_future().get());

  std::atomic<int> delivered{0};
  std::promise<void> failed;
  auto t = std::make_shared<Transporter>(socket, [&](Bytes&&) { ++delivered; });
  t->onError = [&] { failed.set_value(); };
  t->start();
  t->send(PackageProtocol::encode(PackageType::PKG_HEARTBEAT));
  std::uint8_t buf[16];
  asio::ip::udp::endpoint client;
  ASSERT_EQ(peer.receive_from(asio::buffer(buf), client), 4u);

  peer.send_to(asio::buffer(Bytes{3, 0, 0, 0}), client);
  peer.send_to(asio::buffer(PackageProtocol::encode(PackageType::PKG_DATA, Bytes(96, 1))), client);
  ASSERT_EQ(failed.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_EQ(delivered.load(), 1);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "larger than the receive buffer"));
  t->close();
  socket->Close();
}

// Datagram boundaries: a datagram that is exactly whole packages starts afresh; any other
// continues the package still waiting; an empty one says nothing.
TEST(TransporterLoop, DatagramsThatAreWholePackagesDropAPackageLeftWithoutItsContinuation) {
  Engine::LogCapture log;
  Loop l(NetSocket::Kind::Datagram);
  const Bytes a{4, 0, 0, 6, 1, 2, 3, 4, 5, 6};
  l.socket->Deliver(Bytes(a.begin(), a.begin() + 6));  // a's continuation will be lost
  l.socket->Deliver(Bytes{3, 0, 0, 0, 4, 0, 0, 1, 7});  // two whole packages
  EXPECT_EQ(l.delivered, (std::vector<Bytes>{{3, 0, 0, 0}, {4, 0, 0, 1, 7}}));
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "dropped an incomplete package"));

  l.socket->Deliver(Bytes(a.begin(), a.begin() + 6));
  l.socket->Deliver(Bytes(a.begin() + 6, a.end()));  // not packages of its own: a's tail
  EXPECT_EQ(l.delivered.back(), a);
  l.socket->Deliver(Bytes{4, 0});  // half a head, then the rest of the package
  l.socket->Deliver(Bytes{0, 2, 9, 9});
  EXPECT_EQ(l.delivered.back(), (Bytes{4, 0, 0, 2, 9, 9}));

  l.socket->Deliver(Bytes{});
  l.socket->Deliver(Bytes{3, 0, 0, 0});
  EXPECT_EQ(l.delivered.size(), 5u);
  EXPECT_EQ(l.disconnects, 0);
  EXPECT_EQ(l.errors, 0);
  EXPECT_EQ(l.socket->receives, 9);
}

TEST(TransporterLoop, AfterCloseReceivesAreIgnoredAndSendsDropped) {
  Loop l;
  l.t->close();
  l.socket->Deliver(Bytes{3, 0, 0, 0});
  EXPECT_TRUE(l.delivered.empty());
  EXPECT_EQ(l.socket->receives, 1);
  l.t->send(Bytes{3, 0, 0, 0});
  EXPECT_TRUE(l.socket->sent.empty());
}

TEST(TransporterLoop, SendsGoOutOneAtATimeInOrder) {
  Loop l;
  l.t->send(Bytes{1});
  l.t->send(Bytes{2});
  l.t->send(Bytes{3});
  EXPECT_EQ(l.socket->sent, (std::vector<Bytes>{{1}}));
  l.socket->CompleteSend();
  l.socket->CompleteSend();
  EXPECT_EQ(l.socket->sent, (std::vector<Bytes>{{1}, {2}, {3}}));
}

TEST(TransporterLoop, FailedSendIsAConnectionError) {
  Engine::LogCapture log;
  Loop l;
  l.t->send(Bytes{1});
  l.socket->CompleteSend(asio::error::broken_pipe);
  EXPECT_EQ(l.errors, 1);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "send failed"));
}

}  // namespace
