// The client against the test peer on 127.0.0.1: connect outcomes, handshake, requests,
// notifications, pushes, the main-thread hand-over, heartbeat, kick and the ways a connection
// ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "ClientFixture.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "net/NetClock.h"
#include "net/NetIo.h"
#include "net/Protocol.h"

using namespace NetTest;
using Quivel::DotNetClient::NetClock;
using Quivel::DotNetClient::Protocol;
using Quivel::DotNetClient::ProtocolState;

namespace {

TEST_F(ClientTest, TransportTypeMustBeExactlyTcpOrUdp) {
  // The comparison is exact, including case. A refused type is answered inside Init, before any
  // frame runs, and leaves the client as it was: no transport type, still CLOSED.
  for (const char* type : {"TCP", "Udp", "", "ws"}) {
    std::vector<NetWorkState> got;
    client->Init("127.0.0.1", 1, [&](NetWorkState s) { got.push_back(s); }, type);
    EXPECT_EQ(got, std::vector<NetWorkState>{NetWorkState::ERROR}) << type;
  }
  EXPECT_EQ(client->transportType, "");
  EXPECT_EQ(client->netWorkState(), NetWorkState::CLOSED);
}

TEST_F(ClientTest, ConnectsAndAnnouncesOnTheMainThread) {
  TestPeer peer;
  client->Init("127.0.0.1", peer.port(), seen.InitCallback());
  EXPECT_TRUE(seen.init.empty());  // nothing is called back before the main thread runs
  ASSERT_TRUE(Pump([&] { return !seen.init.empty(); }));
  // Further frames run after the first callback so that a second, unwanted announcement would
  // still arrive before the lists are compared.
  PumpSettle({client.get()});
  EXPECT_EQ(seen.init, std::vector<NetWorkState>{NetWorkState::CONNECTED});
  EXPECT_EQ(seen.states, (std::vector<NetWorkState>{NetWorkState::CONNECTING, NetWorkState::CONNECTED}));
  EXPECT_EQ(client->transportType, "tcp");
  EXPECT_EQ(peer.Connections(), 1);
}

TEST_F(ClientTest, RefusedConnectReportsErrorOnce) {
  std::uint16_t port;
  {
    // Binding to port 0 lets the system choose a free port. The acceptor closes at the end of the
    // block, so nothing listens there when the client connects.
    asio::io_context io;
    asio::ip::tcp::acceptor a(io, {asio::ip::make_address("127.0.0.1"), 0});
    port = a.local_endpoint().port();
  }
  Engine::LogCapture log;
  client->Init("127.0.0.1", port, seen.InitCallback());
  ASSERT_TRUE(Pump([&] { return !seen.init.empty(); }));
  PumpSettle({client.get()});
  EXPECT_EQ(seen.init, std::vector<NetWorkState>{NetWorkState::ERROR});
  // A refusal must not be told as a timeout, although the init callback reports ERROR for both.
  EXPECT_EQ(seen.Count(NetWorkState::TIMEOUT), 0);
  EXPECT_TRUE(client->isDisposed());
}

TEST_F(ClientTest, InitOnADisposedClientOpensNothing) {
  TestPeer peer;
  client->Dispose();
  client->Init("127.0.0.1", peer.port(), seen.InitCallback());
  // Checked before any frame runs: a disposed client answers from within Init and announces no
  // state change.
  EXPECT_EQ(seen.init, std::vector<NetWorkState>{NetWorkState::ERROR});
  PumpSettle({client.get()});
  EXPECT_EQ(peer.Connections(), 0);
  EXPECT_TRUE(seen.states.empty());
}

TEST_F(ClientTest, AddressesThatDoNotParseReportError) {
  Engine::LogCapture log;
  // Capitals only: not looked up, and not an address either.
  client->Init("LOCALHOST", 80, seen.InitCallback());
  // The callback is handed on before the line is logged, so wait for both.
  ASSERT_TRUE(Pump([&] { return !seen.init.empty() && log.Contains(Engine::LogType::Log, "ip解释失败"); }));
  EXPECT_EQ(seen.init, std::vector<NetWorkState>{NetWorkState::ERROR});
  // The failure reaches the caller through the init callback; the state set before the address was
  // read stays at CONNECTING.
  EXPECT_EQ(client->netWorkState(), NetWorkState::CONNECTING);
}

// Holds every pool thread of the connection, so that a lookup's completion cannot be handed
// in until the test lets go.
class PoolHold {
 public:
  PoolHold() : state_(std::make_shared<State>()) {
    // This has to equal the number of threads in the pool: with fewer tasks a thread would stay
    // free to deliver the lookup, with more the wait below would never end. An unknown count of 0
    // becomes 2, and 16 becomes 4.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
    for (unsigned i = 0; i < threads; ++i)
      Quivel::DotNetClient::NetIo::Post([state = state_] {
        // Waiting gives up the mutex, so the next pool thread can enter and count itself while
        // this one stays blocked.
        std::unique_lock lock(state->mutex);
        ++state->held;
        // The constructor and the held threads wait on the same condition variable for different
        // things, which is why everyone is woken and each checks its own condition.
        state->changed.notify_all();
        state->changed.wait(lock, [&] { return state->released; });
      });
    std::unique_lock lock(state_->mutex);
    // Returning earlier would let a thread that has not begun its task run the lookup's completion
    // first.
    state_->changed.wait(lock, [&] { return state_->held == threads; });
  }
  ~PoolHold() {
    // The flag changes under the mutex, so a thread about to wait cannot miss it. The destructor
    // does not wait for the threads to leave.
    std::lock_guard lock(state_->mutex);
    state_->released = true;
    state_->changed.notify_all();
  }

 private:
  // Shared with the held threads, which still read it after the hold is let go.
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    unsigned held = 0;
    bool released = false;
  };
  std::shared_ptr<State> state_;
};

TEST_F(ClientTest, HostNameLookupLimitCountsFrameEnds) {
  // Two levels tell three outcomes apart: the outer one is empty until the callback has run, the
  // inner one is empty if the lookup gave up.
  std::optional<std::optional<asio::ip::address>> outcome;
  {
    // With the pool held, the answer cannot slip in between two of the counted tests. The hold
    // ends with the block, so that the late answer can arrive during the settling below.
    PoolHold hold;
    QuivelClient::Resolve("localhost", 3, [&](std::optional<asio::ip::address> ip) { outcome = ip; });
    EXPECT_FALSE(outcome);  // the first of the three tests, at once
    PumpFrame();
    EXPECT_FALSE(outcome);  // the second, at the first frame end
    PumpFrame();
    ASSERT_TRUE(outcome);  // the third gives up, however little time has passed
    EXPECT_FALSE(*outcome);
  }
  PumpSettle();  // the lookup's late answer changes nothing
  ASSERT_TRUE(outcome);
  EXPECT_FALSE(*outcome);

  // A limit of one gives up at once, before any frame end.
  PoolHold hold;
  // Emptied again, so that the next check cannot pass on the earlier outcome.
  outcome.reset();
  QuivelClient::Resolve("localhost", 1, [&](std::optional<asio::ip::address> ip) { outcome = ip; });
  ASSERT_TRUE(outcome);
  EXPECT_FALSE(*outcome);
}

TEST_F(ClientTest, HostNameLookupWaitsWithinItsLimit) {
  // The clock moves just when the test says so. A minute passes at once, and a limit measured in
  // time would already have been used up.
  auto clock = std::make_shared<SteppedClock>();
  NetClock::Set(clock);
  std::optional<asio::ip::address> found;
  bool done = false;
  QuivelClient::Resolve("localhost", 2000, [&](std::optional<asio::ip::address> ip) {
    found = ip;
    done = true;
  });
  // Time does not count against the limit, only frame ends do.
  clock->AdvanceMs(60000);
  ASSERT_TRUE(PumpUntil([&] { return done; }));
  ASSERT_TRUE(found);
  // "localhost" may resolve to an IPv4 or an IPv6 address; either one is loopback.
  EXPECT_TRUE(found->is_loopback());
  // A blank name is refused by an exception from the call itself, not through the callback.
  EXPECT_THROW(QuivelClient::Resolve("  ", 2000, [](auto) {}), std::invalid_argument);
}

TEST_F(ClientTest, HostNameLookupThatFailsIsReported) {
  Engine::LogCapture log;
  client->Init("no-such-host.invalid", 80, seen.InitCallback());
  // The name ends in the reserved domain "invalid", so the system's resolver cannot find it. How
  // long it takes to say so is not in the test's hands, hence the larger limit.
  ASSERT_TRUE(Pump([&] { return !seen.init.empty(); }, 30000));
  EXPECT_EQ(seen.init, std::vector<NetWorkState>{NetWorkState::ERROR});
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "域名解释失败"));
}

TEST_F(ClientTest, HandshakeRequestAndReply) {
  TestPeer peer;
  peer.SetHandshakeReply(R"({"code":200,"sys":{"heartbeat":0},"user":{"uid":7,"name":"甲"}})");
  OpenAndShake(peer, "tcp", R"({"token":"abc"})");
  // The "user" object of the reply is handed to the callback as compact JSON text, with its keys
  // in the order received.
  EXPECT_EQ(seen.handshakes, std::vector<std::string>{R"({"uid":7,"name":"甲"})"});
  // The acknowledgement, type 2, reaches the peer in its own time; without this wait the list
  // below could still lack it.
  ASSERT_TRUE(peer.WaitForType(2));
  const auto got = peer.Received();
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[0].type, 1);
  // The "type" in this text is "udp" on a tcp connection too: it does not follow the transport in
  // use.
  EXPECT_EQ(got[0].text(), R"({"sys":{"version":"0.3.0","type":"udp"},"user":{"token":"abc"}})");
  EXPECT_EQ(got[1].type, 2);
  EXPECT_TRUE(got[1].body.empty());
  auto p = client->getProtocol();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->getState(), ProtocolState::working);
  // An interval of 0 still creates the service but does not start it.
  EXPECT_FALSE(p->getHeartBeatService()->running());
}

TEST_F(ClientTest, HandshakeWithoutUserObjects) {
  TestPeer peer;
  peer.SetHandshakeReply(R"({"code":200,"sys":{}})");
  OpenAndShake(peer);
  // A reply without "user" hands "{}" to the callback, and an empty user text is sent as an empty
  // object, so neither side has to deal with a missing value.
  EXPECT_EQ(seen.handshakes, std::vector<std::string>{"{}"});
  EXPECT_EQ(peer.Received()[0].text(), R"({"sys":{"version":"0.3.0","type":"udp"},"user":{}})");
}

TEST_F(ClientTest, ConnectBeforeTheSocketIsConnectedIsLogged) {
  Engine::LogCapture log;
  // Two separate complaints are expected: the first call has a usable user text but no connection,
  // the second is reported for its text. Neither changes the state or calls back.
  client->Connect("", seen.Handshake());
  client->Connect("[1]", seen.Handshake());
  ASSERT_TRUE(PumpUntil([&] {
    return log.Contains(Engine::LogType::Error, "handshake before the socket is connected") &&
           log.Contains(Engine::LogType::Error, "user is not a JSON object: [1]");
  }));
  PumpSettle({client.get()});
  EXPECT_TRUE(seen.handshakes.empty());
  EXPECT_EQ(client->netWorkState(), NetWorkState::CLOSED);
}

TEST_F(ClientTest, RejectedOrMalformedHandshakeEndsTheConnection) {
  // Each reply breaks one condition: a code other than 200, no "sys", no object at all, a route
  // code above the 65535 that two bytes can hold, schemas for just one direction, and text that is
  // not JSON.
  for (const char* reply : {R"({"code":500,"sys":{}})", R"({"code":200})", R"([1,2])",
                            R"({"code":200,"sys":{"dict":{"a":70000}}})",
                            R"({"code":200,"sys":{"protos":{"server":{}}}})", "not json"}) {
    // A failed handshake disposes the client, so every reply needs a new one.
    auto c = QuivelClient::Create();
    Observed o;
    o.Listen(*c);
    TestPeer peer;
    peer.SetHandshakeReply(reply);
    Engine::LogCapture log;
    c->Init("127.0.0.1", peer.port(), o.InitCallback());
    ASSERT_TRUE(PumpUntil([&] { return !o.init.empty(); }, {c.get()}));
    c->Connect("", o.Handshake());
    ASSERT_TRUE(PumpUntil([&] { return o.Count(NetWorkState::DISCONNECTED) > 0; }, {c.get()})) << reply;
    EXPECT_TRUE(o.handshakes.empty());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "Handshake error! Please check your handshake config."))
        << reply;
    EXPECT_TRUE(c->isDisposed());
  }
}

TEST_F(ClientTest, RequestsNotificationsAndRepliesOnUpdate) {
  TestPeer peer;
  OpenAndShake(peer);
  // Passing a callback makes a request, which is given an id, counted from 1. The call without one
  // below makes a notification, which has no reply.
  client->Send("area.handler.move", R"({"x":1})", seen.Reply("move"));
  client->Send("area.handler.ping", "", seen.Reply("ping"));
  client->Send("chat.handler.say", R"({"t":"hi"})");
  ASSERT_TRUE(Pump([&] { return seen.replies.size() == 2; }));
  EXPECT_EQ(seen.replies, (std::vector<std::string>{R"(move:{"x":1})", "ping:{}"}));

  // The notification cannot be awaited through a reply, so the test waits until the peer has seen
  // three data packages.
  ASSERT_TRUE(peer.WaitForType(4, 3));
  const auto msgs = peer.Messages();
  ASSERT_EQ(msgs.size(), 3u);
  // Flag 0 marks a request and 2 a notification, both with the route as text.
  EXPECT_EQ(msgs[0].flag, 0);
  EXPECT_EQ(msgs[0].id, 1u);
  EXPECT_EQ(msgs[1].id, 2u);
  EXPECT_EQ(msgs[1].route, "area.handler.ping");
  // An empty message text is sent as an empty object.
  EXPECT_EQ(std::string(msgs[1].body.begin(), msgs[1].body.end()), "{}");
  EXPECT_EQ(msgs[2].flag, 2);
  EXPECT_EQ(msgs[2].route, "chat.handler.say");
}

TEST_F(ClientTest, RepliesWaitForUpdate) {
  TestPeer peer;
  OpenAndShake(peer);
  client->Send("a.b.c", "{}", seen.Reply("r"));
  // The peer has the request before the frames begin, so its answer has that time to arrive and be
  // queued. The empty client list means that nobody calls Update.
  ASSERT_TRUE(peer.WaitForType(4));
  PumpUntil([] { return false; }, {}, 50);  // frames without Update
  EXPECT_TRUE(seen.replies.empty());
  ASSERT_TRUE(Pump([&] { return seen.replies.size() == 1; }));
}

TEST_F(ClientTest, PushesReachEveryHandlerInOrder) {
  TestPeer peer;
  // The peer and the handshake reply must name the same code for the route; otherwise the client
  // would read a coded push as another route or none.
  peer.SetDictionary({{"onChat", 12}});
  peer.SetHandshakeReply(R"({"code":200,"sys":{"dict":{"onChat":12}}})");
  OpenAndShake(peer);
  client->On("onChat", seen.Reply("h1"));
  client->On("onChat", seen.Reply("h2"));
  client->On("onOther", seen.Reply("other"));
  peer.Push("onChat", R"({"n":1})");
  peer.Push("onChat", R"({"n":2})", true);
  ASSERT_TRUE(Pump([&] { return seen.replies.size() == 4; }));
  // Both handlers get the first push before either gets the second, in the order they were
  // registered.
  EXPECT_EQ(seen.replies, (std::vector<std::string>{R"(h1:{"n":1})", R"(h2:{"n":1})",
                                                    R"(h1:{"n":2})", R"(h2:{"n":2})"}));
  // Removes both handlers of this route and leaves the others alone.
  client->off("onChat");
  peer.Push("onChat", R"({"n":3})");
  // Sent after the push nobody listens to, this one marks the point by which that push has been
  // dealt with, so its arrival as the fifth entry shows that no handler ran for it.
  peer.Push("onOther", "{}");
  ASSERT_TRUE(Pump([&] { return seen.replies.size() == 5; }));
  EXPECT_EQ(seen.replies.back(), "other:{}");
}

TEST_F(ClientTest, MergedAndSplitPackagesFromTheServer) {
  TestPeer peer;
  peer.SetHandshakeReply("");  // the test writes the reply itself
  Open(peer);
  client->Connect("", seen.Handshake());
  ASSERT_TRUE(peer.WaitForType(1));
  // Registered before the reply goes out, because the first push follows in the same write and may
  // be handled right after the handshake.
  client->On("p", seen.Reply("p"));
  Bytes stream = FrameText(1, R"({"code":200,"sys":{}})");
  // In the body, 6 marks a push with its route as text, 1 is the length of the route, then come
  // the route "p" and the message "1".
  const Bytes push1 = Frame(4, Bytes{6, 1, 'p', '1'});
  const Bytes push2 = Frame(4, Bytes{6, 1, 'p', '2'});
  stream.insert(stream.end(), push1.begin(), push1.end());
  peer.SendRaw(stream);  // reply and first push in one write
  ASSERT_TRUE(Pump([&] { return seen.handshakes.size() == 1 && seen.replies.size() == 1; }));
  // The first cut falls inside the four-byte head, so the client has to put the head together from
  // more than one receive.
  peer.SendInPieces(push2, {1, 3, 5});
  ASSERT_TRUE(Pump([&] { return seen.replies.size() == 2; }));
  EXPECT_EQ(seen.replies, (std::vector<std::string>{"p:1", "p:2"}));
}

TEST_F(ClientTest, RequestsThatCannotBeSentAnswerCodeMinusOneAtUpdate) {
  TestPeer peer;
  const char* reply = R"({"code":200,"sys":{"protos":{"server":{},"client":{
      "s.need": {"v": {"option": "required", "type": "uInt32", "tag": 1},
                 "__tags": {"1": "v"}, "__messages": {}}}}}})";
  peer.SetHandshakeReply(reply);
  Engine::LogCapture log;

  // Even with no connection the answer is not given inside Send; it waits for the next Update, as
  // the empty list below shows.
  client->Send("early", "{}", seen.Reply("closed"));  // not connected yet
  EXPECT_TRUE(seen.replies.empty());
  Open(peer);
  client->Send("before.handshake", "{}", seen.Reply("early"));
  ASSERT_TRUE(Pump([&] { return seen.replies.size() == 2; }));
  client->Connect("", seen.Handshake());
  ASSERT_TRUE(Pump([&] { return !seen.handshakes.empty(); }));

  client->Send("r", "[1]", seen.Reply("array"));
  client->Send("r", "{bad", seen.Reply("text"));
  // The route's length travels in one byte, so 255 characters is the limit and 256 is refused
  // before anything is sent.
  client->Send(std::string(256, 'r'), "{}", seen.Reply("long"));
  client->Send("s.need", "{}", seen.Reply("schema"));
  client->Send("s.need", R"({"v":3})", seen.Reply("ok"));
  ASSERT_TRUE(Pump([&] { return seen.replies.size() == 7; }));
  // The test does not rely on the order in which the failures are answered, so both lists are
  // sorted before they are compared.
  std::vector<std::string> expected = {"closed", "early", "array", "text", "long", "schema"};
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> failed;
  for (auto& r : seen.replies)
    if (r.ends_with(kFailed)) failed.push_back(r.substr(0, r.find(':')));
  std::sort(failed.begin(), failed.end());
  EXPECT_EQ(failed, expected);
  // This request has to travel to the peer and back, while the failures are answered locally, so
  // it comes last. Only the prefix is compared, since the rest is the coded body.
  EXPECT_EQ(seen.replies.back().substr(0, 3), "ok:");
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Route is too long!"));
}

TEST_F(ClientTest, RequestWhoseNestedMessageLacksARequiredFieldAnswersCodeMinusOne) {
  TestPeer peer;
  peer.SetHandshakeReply(R"({"code":200,"sys":{"protos":{"server":{},"client":{
      "area.go": {"to": {"option": "required", "type": "Spot", "tag": 1},
                  "__tags": {"1": "to"},
                  "__messages": {"Spot": {"x": {"option": "required", "type": "uInt32", "tag": 1},
                                          "__tags": {"1": "x"}, "__messages": {}}}}}}}})");
  OpenAndShake(peer);
  Engine::LogCapture log;
  client->Send("area.go", R"({"to":{}})", seen.Reply("bad"));
  client->Send("area.go", R"({"to":{"x":5}})", seen.Reply("good"));
  ASSERT_TRUE(Pump([&] { return seen.replies.size() == 2; }));
  EXPECT_EQ(seen.replies[0], std::string("bad:") + kFailed);
  EXPECT_EQ(seen.replies[1].substr(0, 5), "good:");
  const auto msgs = peer.Messages();
  // One message at the peer: the incomplete one was answered with the failure and never sent.
  ASSERT_EQ(msgs.size(), 1u);
  // Key 10 for "to", the nested length 2, then key 8 and the value 5 for "x".
  EXPECT_EQ(msgs[0].body, (Bytes{10, 2, 8, 5}));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "lacks a required field"));
}

// A reply callback holds its client weakly: a client the scripts let go of, with a request
// still unanswered, is freed, closes its connection and stops its heartbeat.
TEST_F(ClientTest, ClientWithAPendingRequestIsFreedOnceLetGo) {
  TestPeer peer;
  // The peer keeps the request unanswered, so its callback is still stored when the client is let
  // go.
  peer.SetEcho(false);
  // A running heartbeat is one more thing that could keep the protocol alive; the check below
  // fails if it does.
  peer.SetHandshakeReply(R"({"code":200,"sys":{"heartbeat":1}})");
  OpenAndShake(peer);
  client->Send("area.slow", "{}", seen.Reply("never"));
  client->On("p", seen.Reply("p"));
  ASSERT_TRUE(peer.WaitForType(4));
  std::weak_ptr<QuivelClient> weak = client;
  std::weak_ptr<Protocol> protocol = client->getProtocol();
  client.reset();
  // No client is passed for Update here, as that would hold on to the very object whose release is
  // awaited.
  ASSERT_TRUE(PumpUntil([&] { return weak.expired() && protocol.expired(); }));
  EXPECT_TRUE(peer.WaitForClosed(1));
  EXPECT_TRUE(seen.replies.empty());
}

TEST_F(ClientTest, SendOnADisposedClientAnswersAtOnce) {
  client->Dispose();
  client->Send("r", "{}", seen.Reply("r"));
  // After Dispose there may be no further Update to wait for, so the answer comes from within
  // Send.
  EXPECT_EQ(seen.replies, std::vector<std::string>{std::string("r:") + kFailed});
}

TEST_F(ClientTest, KickDisconnectsOnce) {
  TestPeer peer;
  OpenAndShake(peer);
  peer.Kick();
  ASSERT_TRUE(Pump([&] { return seen.Count(NetWorkState::DISCONNECTED) == 1; }));
  PumpSettle({client.get()});
  EXPECT_EQ(seen.Count(NetWorkState::DISCONNECTED), 1);
  EXPECT_TRUE(client->isDisposed());
}

// The packages of one read are handled in order: a reply ahead of a kick reaches its callback,
// and before the DISCONNECTED announcement, so a script that lets the client go then has it.
TEST_F(ClientTest, ReplyInTheSameReadAsAKickReachesTheScript) {
  TestPeer peer;
  peer.SetEcho(false);
  OpenAndShake(peer);
  std::vector<std::string> order;
  // States, replies and pushes go into one list, because their order among each other is what
  // counts here.
  client->NetWorkStateChangedEvent = [&](NetWorkState s) { order.push_back("state:" + std::to_string(int(s))); };
  client->Send("area.get", "{}", [&](const std::string& r) { order.push_back("reply:" + r); });
  client->On("onLast", [&](const std::string& m) { order.push_back("push:" + m); });
  ASSERT_TRUE(peer.WaitForType(4));
  const auto request = peer.Messages().at(0);
  // Flag 4 marks a reply. The request's id follows as a varint and then the text; there is no
  // route, as the client finds the callback by the id.
  Bytes reply{4};
  const Bytes id = Varint(request.id);
  reply.insert(reply.end(), id.begin(), id.end());
  const std::string body = R"({"ok":1})";
  reply.insert(reply.end(), body.begin(), body.end());
  // Flag 6 for a push, the route length 6, the route "onLast" and the text "{}".
  Bytes push{6, 6, 'o', 'n', 'L', 'a', 's', 't', '{', '}'};
  Bytes read = Frame(4, reply);
  const Bytes p = Frame(4, push), kick = Frame(5), after = Frame(4, push);
  // The same push goes in once before the kick and once after it. A single "push:{}" in the result
  // shows that the rest of the read is dropped after the kick.
  for (const Bytes* part : {&p, &kick, &after}) read.insert(read.end(), part->begin(), part->end());
  peer.SendRaw(read);
  ASSERT_TRUE(Pump([&] { return !order.empty() && order.back() == "state:3"; }));
  PumpSettle({client.get()});
  EXPECT_EQ(order, (std::vector<std::string>{R"(reply:{"ok":1})", "push:{}", "state:3"}));
  EXPECT_TRUE(client->isDisposed());
}

// What the scripts end themselves hands out nothing more, even what had already arrived.
TEST_F(ClientTest, RepliesQueuedBeforeTheScriptsLetGoAreNotHandedOut) {
  for (const std::string end : {"disconnect", "Dispose", "NetError"}) {
    auto c = QuivelClient::Create();
    Observed o;
    TestPeer peer;
    c->Init("127.0.0.1", peer.port(), o.InitCallback());
    ASSERT_TRUE(PumpUntil([&] { return !o.init.empty(); }, {c.get()}));
    c->Connect("", o.Handshake());
    ASSERT_TRUE(PumpUntil([&] { return !o.handshakes.empty(); }, {c.get()}));
    c->On("p", o.Reply("p"));
    // Handlers run in registration order on the receive thread: once this one has run, the
    // script's delivery is queued.
    std::atomic<bool> queued{false};
    // AddOnEvent calls its handler directly on the receive thread, while the delivery for the On
    // handler waits for Update.
    c->AddOnEvent("p", [&](const std::string&) { queued = true; });
    peer.Push("p", "{}");
    // Frames run without Update, so the delivery is still in the queue when the connection is
    // ended.
    ASSERT_TRUE(PumpUntil([&] { return queued.load(); }));
    if (end == "disconnect") c->disconnect();
    else if (end == "Dispose") c->Dispose();
    else c->NetError();
    // Now Update does run, so a delivery that had been kept would show up in the list.
    PumpSettle({c.get()});
    EXPECT_TRUE(o.replies.empty()) << end;
  }
}

TEST_F(ClientTest, KickWhileHandshakingStillDisconnects) {
  TestPeer peer;
  peer.SetHandshakeReply("");
  Open(peer);
  client->Connect("", seen.Handshake());
  // The client has sent its handshake and is waiting for the reply, so the kick finds it in the
  // middle of the handshake.
  ASSERT_TRUE(peer.WaitForType(1));
  peer.Kick();
  ASSERT_TRUE(Pump([&] { return seen.Count(NetWorkState::DISCONNECTED) == 1; }));
}

TEST_F(ClientTest, DataBeforeTheHandshakeIsIgnored) {
  TestPeer peer;
  peer.SetHandshakeReply("");
  Open(peer);
  client->Connect("", seen.Handshake());
  ASSERT_TRUE(peer.WaitForType(1));
  // Both packages use the same connection, so the client reads this one before the reply. It is
  // dropped without ending the connection, and the handshake then completes as usual.
  peer.Push("p", "early");
  peer.SendRaw(FrameText(1, R"({"code":200,"sys":{}})"));
  ASSERT_TRUE(Pump([&] { return !seen.handshakes.empty(); }));
  client->On("p", seen.Reply("p"));
  peer.Push("p", "late");
  ASSERT_TRUE(Pump([&] { return !seen.replies.empty(); }));
  EXPECT_EQ(seen.replies, std::vector<std::string>{"p:late"});
}

TEST_F(ClientTest, PeerClosingOrSendingGarbageDisconnects) {
  // The empty entry is a sign for the loop to close the connection. The framed empty message still
  // consists of four head bytes, so it is sent. In the second row 7 marks a push with a route code
  // and 0, 99 is that code, for which no dictionary was given.
  const std::vector<Bytes> endings = {
      {},                                 // the peer closes
      Frame(4, Bytes{7, 0, 99}),          // a push with an unknown route code
      Frame(4, Bytes{}),                  // an empty message
  };
  for (std::size_t i = 0; i < endings.size(); ++i) {
    auto c = QuivelClient::Create();
    Observed o;
    o.Listen(*c);
    TestPeer peer;
    Engine::LogCapture log;
    c->Init("127.0.0.1", peer.port(), o.InitCallback());
    ASSERT_TRUE(PumpUntil([&] { return !o.init.empty(); }, {c.get()}));
    c->Connect("", o.Handshake());
    ASSERT_TRUE(PumpUntil([&] { return !o.handshakes.empty(); }, {c.get()}));
    if (endings[i].empty()) peer.CloseClient();
    else peer.SendRaw(endings[i]);
    ASSERT_TRUE(PumpUntil([&] { return o.Count(NetWorkState::DISCONNECTED) == 1; }, {c.get()})) << i;
    EXPECT_TRUE(c->isDisposed());
  }
}

TEST_F(ClientTest, DisconnectTwiceAnnouncesOnce) {
  TestPeer peer;
  OpenAndShake(peer);
  client->disconnect();
  client->disconnect();
  PumpSettle({client.get()});
  // The second call finds the connection already ended and adds no announcement.
  EXPECT_EQ(seen.Count(NetWorkState::DISCONNECTED), 1);
  EXPECT_EQ(client->netWorkState(), NetWorkState::DISCONNECTED);
}

TEST_F(ClientTest, NetErrorAnnouncesErrorAndDisposes) {
  TestPeer peer;
  Open(peer);
  client->NetError();
  PumpSettle({client.get()});
  EXPECT_EQ(seen.states.back(), NetWorkState::ERROR);
  EXPECT_TRUE(client->isDisposed());
}

// There is no connection behind this client, so Dispose, Update and disconnect all have to cope
// without one, in this order and with Dispose called twice.
TEST_F(ClientTest, DisposeOfANeverConnectedClient) {
  auto c = QuivelClient::Create();
  c->Dispose();
  c->Dispose();
  c->Update();
  c->disconnect();
  EXPECT_TRUE(c->isDisposed());
}

TEST_F(ClientTest, CallbackThatThrowsDoesNotStopTheRest) {
  TestPeer peer;
  OpenAndShake(peer);
  Engine::LogCapture log;
  // The failing handler is registered first and so runs first; its exception is logged and must
  // not keep the next handler from its message.
  client->On("p", [](const std::string&) { throw std::runtime_error("script failed"); });
  client->On("p", seen.Reply("second"));
  peer.Push("p", "x");
  ASSERT_TRUE(Pump([&] { return !seen.replies.empty(); }));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "script failed"));
}

TEST_F(ClientTest, HeartbeatKeepsTheConnectionAndGivesUpAfterTwoSilentIntervals) {
  auto clock = std::make_shared<SteppedClock>();
  // Set before the connection opens, so that the heartbeat measures with this clock from its
  // start.
  NetClock::Set(clock);
  TestPeer peer;
  peer.SetHandshakeReply(R"({"code":200,"sys":{"heartbeat":3}})");
  OpenAndShake(peer);
  auto hb = client->getProtocol()->getHeartBeatService();
  ASSERT_TRUE(hb);
  // The handshake gives the interval in seconds, the service keeps milliseconds: 3 becomes 3000.
  EXPECT_EQ(hb->interval(), 3000);
  EXPECT_TRUE(hb->running());

  clock->AdvanceMs(6000);
  // Called by hand, so that the check happens at a known time. The limit is two intervals, 2 *
  // 3000, and 6000 does not exceed it.
  hb->sendHeartBeat();  // silence of exactly two intervals is still fine
  EXPECT_EQ(hb->timeout(), 6000);
  ASSERT_TRUE(peer.WaitForType(3));
  // The peer answers the heartbeat, which resets the silence.
  ASSERT_TRUE(Pump([&] { return hb->timeout() == 0; }));
  // The answer set the silence back to 0, so another 6000 is within the limit again; added up to
  // 12000 it would have ended the connection.
  clock->AdvanceMs(6000);
  hb->sendHeartBeat();
  EXPECT_EQ(seen.Count(NetWorkState::DISCONNECTED), 0);

  peer.SetSilent(true);
  ASSERT_TRUE(peer.WaitForType(3, 2));
  // One millisecond above the limit is enough to give up.
  clock->AdvanceMs(6001);
  hb->sendHeartBeat();
  ASSERT_TRUE(Pump([&] { return seen.Count(NetWorkState::DISCONNECTED) == 1; }));
  EXPECT_FALSE(hb->running());
}

TEST_F(ClientTest, NoHeartbeatWithoutAnInterval) {
  TestPeer peer;
  peer.SetHandshakeReply(R"({"code":200,"sys":{"heartbeat":0}})");
  OpenAndShake(peer);
  EXPECT_FALSE(client->getProtocol()->getHeartBeatService()->running());
}

// Datagram transport: the connection's own dictionary and schemas code its messages.
TEST_F(ClientTest, DatagramTransportCarriesRequestsAndPushes) {
  TestPeer peer(TestPeer::Transport::Udp);
  peer.SetDictionary({{"area.move", 3}, {"onMove", 4}});
  // The "server" schemas decode what arrives, here "onMove", and the "client" schemas encode what
  // is sent, here "area.move".
  peer.SetHandshakeReply(R"({"code":200,"sys":{"dict":{"area.move":3,"onMove":4},
      "protos":{"server":{"onMove":{"x":{"option":"required","type":"sInt32","tag":1},
      "__tags":{"1":"x"},"__messages":{}}},"client":{"area.move":{"x":{"option":"required",
      "type":"sInt32","tag":1},"__tags":{"1":"x"},"__messages":{}}}}}})");
  OpenAndShake(peer, "udp");
  EXPECT_EQ(client->transportType, "udp");
  client->On("onMove", seen.Reply("push"));
  client->Send("area.move", R"({"x":-3})");
  ASSERT_TRUE(peer.WaitForType(4));
  const auto msgs = peer.Messages();
  ASSERT_EQ(msgs.size(), 1u);
  // Flag 3 is a notification, 2, plus 1 for a route sent as a code. The body is key 8 and -3 in
  // zigzag form, 5.
  EXPECT_EQ(msgs[0].flag, 3);
  EXPECT_EQ(msgs[0].code, 3);
  EXPECT_EQ(msgs[0].body, (Bytes{8, 5}));
  // Flag 7 is a push with a coded route, 0, 4 is the code of "onMove" in two bytes with the high
  // one first, and 8, 5 is x = -3.
  peer.SendPackage(4, Bytes{7, 0, 4, 8, 5});
  ASSERT_TRUE(Pump([&] { return !seen.replies.empty(); }));
  EXPECT_EQ(seen.replies, std::vector<std::string>{R"(push:{"x":-3})"});
}

}  // namespace

namespace {

// A listener that never accepts, its queue already full: the next connect stays pending.
TEST_F(ClientTest, ConnectStillPendingAtTheLimitIsCancelledWithTimeout) {
  asio::io_context io;
  asio::ip::tcp::acceptor full(io);
  full.open(asio::ip::tcp::v4());
  full.bind({asio::ip::make_address("127.0.0.1"), 0});
  // The smallest queue the system grants; some keep room for more than asked, which is why several
  // connects are begun to fill it.
  full.listen(0);
  std::vector<std::unique_ptr<asio::ip::tcp::socket>> fillers;
  for (int i = 0; i < 4; ++i) {
    auto s = std::make_unique<asio::ip::tcp::socket>(io);
    s->open(asio::ip::tcp::v4());
    s->async_connect(full.local_endpoint(), [](const asio::error_code&) {});  // begun, never run
    // The sockets have to stay open until the end, as closing one could free its place in the
    // queue.
    fillers.push_back(std::move(s));
  }
  client->timeoutMSec = 300;
  client->Init("127.0.0.1", full.local_endpoint().port(), seen.InitCallback());
  ASSERT_TRUE(Pump([&] { return !seen.init.empty(); }));
  PumpSettle({client.get()});
  if (seen.init == std::vector<NetWorkState>{NetWorkState::CONNECTED})
    GTEST_SKIP() << "this system accepted a connect beyond the listen queue";
  // The init callback reports the timeout as a plain ERROR; just the state event names it TIMEOUT.
  EXPECT_EQ(seen.init, std::vector<NetWorkState>{NetWorkState::ERROR});
  EXPECT_EQ(seen.Count(NetWorkState::TIMEOUT), 1);
  EXPECT_TRUE(client->isDisposed());
}

}  // namespace

namespace {

TEST_F(ClientTest, UnreachableNetworkAnswersErrorAndCodeMinusOne) {
  Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
  client->Init("127.0.0.1", 1, seen.InitCallback());
  client->Send("r", "{}", seen.Reply("r"));
  // This setting is global to the process. It is put back before the first check that can leave
  // the test, so a failure does not carry over into others.
  Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(seen.init, std::vector<NetWorkState>{NetWorkState::ERROR});
  EXPECT_TRUE(seen.states.empty());
  // Init answered at once, but the failed request is answered by Update.
  ASSERT_TRUE(Pump([&] { return !seen.replies.empty(); }));
  EXPECT_EQ(seen.replies, std::vector<std::string>{std::string("r:") + kFailed});
}

}  // namespace

namespace {

TEST_F(ClientTest, SecondHandshakeOnOneConnectionIsRefused) {
  TestPeer peer;
  OpenAndShake(peer);
  Engine::LogCapture log;
  client->Connect("", seen.Handshake());
  ASSERT_TRUE(Pump([&] { return log.Contains(Engine::LogType::Error, "already started"); }));
  // The refusal must not harm the running connection: a request still gets its answer.
  client->Send("a", "{}", seen.Reply("a"));
  ASSERT_TRUE(Pump([&] { return seen.replies.size() == 1; }));
  EXPECT_EQ(seen.replies[0], "a:{}");
  int handshakes = 0;
  // Each comparison adds 0 or 1, which counts the handshake packages the peer has received.
  for (auto& p : peer.Received()) handshakes += p.type == 1;
  EXPECT_EQ(handshakes, 1);
}

TEST_F(ClientTest, SecondInitReplacesThePreviousConnection) {
  TestPeer first, second;
  Open(first);
  // Without this the wait below would be satisfied by the CONNECTED of the first connection.
  seen.init.clear();
  client->Init("127.0.0.1", second.port(), seen.InitCallback());
  ASSERT_TRUE(Pump([&] { return !seen.init.empty(); }));
  EXPECT_EQ(seen.init, std::vector<NetWorkState>{NetWorkState::CONNECTED});
  client->Connect("", seen.Handshake());
  ASSERT_TRUE(Pump([&] { return !seen.handshakes.empty(); }));
  EXPECT_EQ(second.Connections(), 1);
}

}  // namespace
