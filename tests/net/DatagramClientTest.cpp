// The client over datagrams against the test peer on 127.0.0.1: datagrams lost, cut short of
// their continuation, empty; a handshake reply that never comes; servers with dictionaries and
// schemas of their own.
#include <gtest/gtest.h>

#include "ClientFixture.h"
#include "engine/log/Log.h"
#include "net/Protocol.h"

using namespace NetTest;
using Quivel::DotNetClient::NetClock;
using Quivel::DotNetClient::ProtocolState;

namespace {

// The body of a push with a plain route.
Bytes PushBody(const std::string& route, const std::string& body) {
  Bytes out{6, static_cast<std::uint8_t>(route.size())};
  out.insert(out.end(), route.begin(), route.end());
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

TEST_F(ClientTest, LostContinuationDropsOnlyThePackageItBelongedTo) {
  TestPeer peer(TestPeer::Transport::Udp);
  OpenAndShake(peer, "udp");
  client->On("onA", seen.Reply("A"));
  client->On("onB", seen.Reply("B"));
  Engine::LogCapture log;

  // A push cut over two datagrams, the second lost; the next datagram is a whole push.
  const std::string big = R"({"t":")" + std::string(600, 'x') + R"("})";
  const Bytes pushA = Frame(4, PushBody("onA", big));
  const Bytes head(pushA.begin(), pushA.begin() + 300), rest(pushA.begin() + 300, pushA.end());
  peer.SendRaw(head);
  peer.SendRaw(Frame(4, PushBody("onB", R"({"n":1})")));
  ASSERT_TRUE(Pump([&] { return !seen.replies.empty(); }));
  EXPECT_EQ(seen.replies, std::vector<std::string>{R"(B:{"n":1})"});
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "dropped an incomplete package"));

  // A package cut over datagrams whose continuation does arrive is put back together.
  peer.SendRaw(head);
  peer.SendRaw(rest);
  ASSERT_TRUE(Pump([&] { return seen.replies.size() == 2; }));
  EXPECT_EQ(seen.replies[1], "A:" + big);

  // An empty datagram is not the server closing.
  peer.SendRaw({});
  peer.SendRaw(Frame(4, PushBody("onB", R"({"n":2})")));
  ASSERT_TRUE(Pump([&] { return seen.replies.size() == 3; }));
  EXPECT_EQ(seen.replies[2], R"(B:{"n":2})");
  PumpSettle({client.get()});
  EXPECT_EQ(seen.replies.size(), 3u);
  EXPECT_EQ(seen.Count(NetWorkState::DISCONNECTED), 0);
  EXPECT_EQ(client->netWorkState(), NetWorkState::CONNECTED);
  EXPECT_EQ(client->getProtocol()->getState(), ProtocolState::working);
}

// Over datagrams the handshake reply can be lost: the handshake is bounded by the connect
// time-out, measured on the connection clock, and the time-out is announced once.
TEST_F(ClientTest, HandshakeNotAnsweredOverDatagramsTimesOutOnce) {
  auto clock = std::make_shared<SteppedClock>();
  NetClock::Set(clock);
  TestPeer peer(TestPeer::Transport::Udp);
  peer.SetHandshakeReply("");
  client->timeoutMSec = 50;
  Open(peer, "udp");
  Engine::LogCapture log;
  client->Connect("", seen.Handshake());
  ASSERT_TRUE(peer.WaitForType(1));
  PumpSettle({client.get()}, 150);  // real time passes, the connection clock does not
  EXPECT_EQ(seen.Count(NetWorkState::TIMEOUT), 0);
  EXPECT_FALSE(client->isDisposed());

  clock->AdvanceMs(50);
  ASSERT_TRUE(Pump([&] { return seen.Count(NetWorkState::TIMEOUT) == 1; }));
  EXPECT_TRUE(client->isDisposed());
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "handshake not answered within 50 ms"));
  peer.SendRaw(FrameText(1, R"({"code":200,"sys":{}})"));  // too late
  clock->AdvanceMs(500);
  PumpSettle({client.get()}, 150);
  EXPECT_EQ(seen.Count(NetWorkState::TIMEOUT), 1);
  EXPECT_TRUE(seen.handshakes.empty());
  EXPECT_EQ(client->netWorkState(), NetWorkState::TIMEOUT);
}

TEST_F(ClientTest, AnsweredHandshakeOverDatagramsIsNotTimedOut) {
  auto clock = std::make_shared<SteppedClock>();
  NetClock::Set(clock);
  TestPeer peer(TestPeer::Transport::Udp);
  client->timeoutMSec = 50;
  OpenAndShake(peer, "udp");
  clock->AdvanceMs(1000);
  PumpSettle({client.get()}, 150);
  EXPECT_EQ(seen.Count(NetWorkState::TIMEOUT), 0);
  EXPECT_EQ(client->netWorkState(), NetWorkState::CONNECTED);
  EXPECT_EQ(client->getProtocol()->getState(), ProtocolState::working);
}

// The route dictionary and schemas are those of the connection's own handshake reply: a
// server that hands out none gets plain routes and JSON bodies, whatever another server of
// the same process handed out.
TEST_F(ClientTest, EachConnectionKeepsItsOwnDictionaryAndSchemas) {
  TestPeer plain(TestPeer::Transport::Udp), coded(TestPeer::Transport::Udp);
  plain.SetHandshakeReply(R"({"code":200,"sys":{}})");
  coded.SetDictionary({{"area.move", 3}});
  coded.SetHandshakeReply(R"({"code":200,"sys":{"dict":{"area.move":3},
      "protos":{"server":{},"client":{"area.move":{"x":{"option":"required","type":"sInt32","tag":1},
      "__tags":{"1":"x"},"__messages":{}}}}}})");

  auto other = QuivelClient::Create();
  Observed o;
  other->Init("127.0.0.1", plain.port(), o.InitCallback(), "udp");
  ASSERT_TRUE(PumpUntil([&] { return !o.init.empty(); }, {other.get()}));
  other->Connect("", o.Handshake());
  ASSERT_TRUE(PumpUntil([&] { return !o.handshakes.empty(); }, {other.get()}));
  OpenAndShake(coded, "udp");

  for (auto* c : {client.get(), other.get()}) c->Send("area.move", R"({"x":-3})");
  ASSERT_TRUE(coded.WaitForType(4));
  ASSERT_TRUE(plain.WaitForType(4));
  const auto viaCode = coded.Messages();
  ASSERT_EQ(viaCode.size(), 1u);
  EXPECT_EQ(viaCode[0].flag, 3);
  EXPECT_EQ(viaCode[0].code, 3);
  EXPECT_EQ(viaCode[0].body, (Bytes{8, 5}));
  const auto viaText = plain.Messages();
  ASSERT_EQ(viaText.size(), 1u);
  EXPECT_EQ(viaText[0].flag, 2);
  EXPECT_EQ(viaText[0].route, "area.move");
  const std::string text(viaText[0].body.begin(), viaText[0].body.end());
  EXPECT_EQ(text, R"({"x":-3})");

  // Pushes are read with the receiving connection's own tables too.
  other->On("area.move", o.Reply("push"));
  plain.SendRaw(Frame(4, PushBody("area.move", R"({"x":1})")));
  ASSERT_TRUE(PumpUntil([&] { return !o.replies.empty(); }, {other.get()}));
  EXPECT_EQ(o.replies, std::vector<std::string>{R"(push:{"x":1})"});
  other->Dispose();
}

}  // namespace
