// The script surface end to end: a script connects to the test peer, shakes hands, sends a
// request, and receives the reply and a push in its per-frame Update, seeing every state change.
#include <gtest/gtest.h>

#include "NetPump.h"
#include "TestPeer.h"
#include "engine/js/MemoryLoader.h"
#include "engine/js/ScriptEnvironment.h"
#include "net/Protocol.h"

using namespace NetTest;

namespace {

class ScriptClient : public ::testing::Test {
 protected:
  void SetUp() override { NewEnvironment(); }
  // A fresh environment, as the host makes one when it reloads its scripts.
  void NewEnvironment() {
    env = std::make_unique<JS::ScriptEnvironment>(std::make_shared<JS::MemoryLoader>());
    env->DeclareShape<void(NetWorkState)>();
    env->DeclareShape<void(std::string)>();
  }
  void TearDown() override {
    env->Eval("if (typeof client !== 'undefined') client.Dispose();", "teardown");
    env.reset();
  }
  // One frame as the host runs it: hand-overs, the environment's tick, the script's update.
  void Frame() {
    PumpFrame();
    env->Tick();
    env->Eval("frame()", "frame");
  }
  bool FramesUntil(const std::function<bool()>& done, int maxMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    for (;;) {
      Frame();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  std::string Log() { return env->Eval<std::string>("log.join('|')", "log"); }

  std::unique_ptr<JS::ScriptEnvironment> env;
};

TEST_F(ScriptClient, ConnectsSendsAndReceivesReplyAndPushInUpdate) {
  TestPeer peer;
  peer.SetHandshakeReply(R"({"code":200,"sys":{"heartbeat":0},"user":{"ok":true}})");
  env->Eval(R"(
    var log = [];
    var client = new host.Quivel.DotNetClient.QuivelClient();
    client.NetWorkStateChangedEvent = (s) => log.push('state:' + s);
    client.Init('127.0.0.1', )" + std::to_string(peer.port()) + R"(, (s) => {
      log.push('init:' + s);
      if (s !== 2) return;
      client.Connect('{"uid":1}', (user) => {
        log.push('hs:' + user);
        client.On('onNotice', (m) => log.push('push:' + m));
        client.Send('area.echo', '{"v":1}', (r) => log.push('reply:' + r));
      });
    });
    function frame() { client.Update(); }
  )", "client");
  ASSERT_TRUE(FramesUntil([&] { return !peer.Messages().empty(); }));
  peer.Push("onNotice", R"({"n":5})");
  ASSERT_TRUE(FramesUntil([&] { return Log().find("push:") != std::string::npos; }));
  ASSERT_TRUE(FramesUntil([&] { return Log().find("reply:") != std::string::npos; }));
  EXPECT_EQ(Log(), R"(state:1|state:2|init:2|hs:{"ok":true}|reply:{"v":1}|push:{"n":5})");
  EXPECT_EQ(env->Eval<std::string>("client.transportType", "t"), "tcp");

  peer.Kick();
  ASSERT_TRUE(FramesUntil([&] { return Log().ends_with("state:3"); }));
}

TEST_F(ScriptClient, ArgumentFormsAndImmediateAnswers) {
  env->Eval(R"(
    var log = [];
    var client = new host.Quivel.DotNetClient.QuivelClient();
    client.Init('127.0.0.1', 1, (s) => log.push('init:' + s), 'TCP');
    client.Send('a.b', '{}', (r) => log.push('send:' + r));
    function frame() { client.Update(); }
  )", "forms");
  EXPECT_EQ(Log(), "init:5");  // a wrong transport type is answered at once
  ASSERT_TRUE(FramesUntil([&] { return Log().find("send:") != std::string::npos; }));
  EXPECT_EQ(Log(), R"(init:5|send:{"code":-1})");
  for (const char* call : {"client.Send()", "client.Init('h')", "client.connect(1, 2)"}) {
    try {
      env->Eval(call, "bad");
      ADD_FAILURE() << call;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("invalid arguments to"), std::string::npos) << e.what();
    }
  }
  EXPECT_TRUE(env->Eval<bool>("host.Quivel.DotNetClient.QuivelClient.CheckNetworkActive()", "net"));
}

// The script host's teardown frees the clients its scripts made, though each has a request
// the server never answers and callbacks that hold the client: after every reload only the
// new scripts' client is connected.
TEST_F(ScriptClient, ReloadsLeaveNoClientOfTheOldScriptsConnected) {
  TestPeer peer;
  peer.SetEcho(false);
  peer.SetHandshakeReply(R"({"code":200,"sys":{"heartbeat":1}})");
  const std::string script = R"(
    var log = [];
    var client = new host.Quivel.DotNetClient.QuivelClient();
    client.NetWorkStateChangedEvent = (s) => log.push('state:' + s + ':' + client.transportType);
    client.Init('127.0.0.1', )" + std::to_string(peer.port()) + R"(, (s) => {
      if (s !== 2) return;
      client.Connect('{}', (user) => {
        client.On('onNotice', (m) => log.push('push:' + m + client.transportType));
        client.Send('area.slow', '{}', (r) => log.push('reply:' + r + client.transportType));
      });
    });
    function frame() { client.Update(); }
  )";
  for (int reload = 0; reload < 3; ++reload) {
    if (reload > 0) {
      env->Dispose();
      ASSERT_TRUE(peer.WaitForClosed(reload)) << "reload " << reload;
      NewEnvironment();
    }
    env->Eval(script, "client");
    ASSERT_TRUE(FramesUntil([&] { return peer.Messages().size() == static_cast<std::size_t>(reload + 1); }));
    EXPECT_EQ(peer.Connections() - peer.ClosedConnections(), 1) << "reload " << reload;
  }
  EXPECT_EQ(peer.Connections(), 3);
  EXPECT_EQ(peer.ClosedConnections(), 2);
}

}  // namespace
