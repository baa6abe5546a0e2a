// The script debugger: a DevTools client on the environment's port lists its one target at
// /json and evaluates expressions in the scripts' own context over the target's WebSocket.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/js/MemoryLoader.h"
#include "engine/js/ScriptEnvironment.h"
#include "engine/log/Log.h"

namespace {

using nlohmann::json;

unsigned short FreePort() {
  asio::io_context io;
  asio::ip::tcp::acceptor probe(io, {asio::ip::make_address("127.0.0.1"), 0});
  return probe.local_endpoint().port();
}

// A blocking DevTools client; Abort unblocks it from another thread.
class DevTools {
 public:
  explicit DevTools(unsigned short port) : port_(port) {}

  // The body of an HTTP GET on the debugger port.
  std::string Get(const std::string& path) {
    asio::ip::tcp::socket socket(io_);
    socket.connect({asio::ip::make_address("127.0.0.1"), port_});
    asio::write(socket, asio::buffer("GET " + path + " HTTP/1.1\r\nHost: " + Host() + "\r\n\r\n"));
    std::string data;
    std::size_t head = asio::read_until(socket, asio::dynamic_buffer(data), "\r\n\r\n");
    const auto at = data.find("Content-Length: ");
    const std::size_t length = at == std::string::npos ? 0 : std::stoul(data.substr(at + 16));
    if (data.size() < head + length) asio::read(socket, asio::dynamic_buffer(data), asio::transfer_exactly(head + length - data.size()));
    if (length == 0) throw std::runtime_error("no body: " + data);
    return data.substr(head, length);
  }

  void Open(const std::string& url) {
    const std::string path = url.substr(url.find('/', std::string("ws://").size()));
    socket_.connect({asio::ip::make_address("127.0.0.1"), port_});
    asio::write(socket_, asio::buffer("GET " + path +
                                      " HTTP/1.1\r\nHost: " + Host() + "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                      "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n"));
    std::string reply;
    asio::read_until(socket_, asio::dynamic_buffer(reply), "\r\n\r\n");
    if (reply.find(" 101 ") == std::string::npos) throw std::runtime_error("no WebSocket: " + reply);
  }

  // A masked text frame, as a client sends it.
  void Send(const json& message) {
    const std::string text = message.dump();
    std::string frame = {'\x81'};
    if (text.size() < 126) {
      frame += static_cast<char>(0x80 | text.size());
    } else {
      frame += '\xfe';
      frame += static_cast<char>(text.size() >> 8);
      frame += static_cast<char>(text.size() & 0xff);
    }
    const char mask[4] = {0x11, 0x22, 0x33, 0x44};
    frame.append(mask, 4);
    for (std::size_t i = 0; i < text.size(); ++i) frame += static_cast<char>(text[i] ^ mask[i % 4]);
    asio::write(socket_, asio::buffer(frame));
  }

  // The next message, skipping events, whose id is `id`.
  json Reply(int id) {
    for (;;) {
      auto [opcode, payload] = Frame();
      if (opcode == kClose) throw std::runtime_error("the debugger closed the session");
      json message = json::parse(payload);
      if (message.value("id", -1) == id) return message;
    }
  }

  // Reads on until the debugger ends the session, and answers its close frame as a client does.
  void UntilClosed() {
    while (Frame().first != kClose) {
    }
    const char close[] = {'\x88', '\x80', 0, 0, 0, 0};
    asio::write(socket_, asio::buffer(close, sizeof close));
  }

  void Abort() { ::shutdown(socket_.native_handle(), SHUT_RDWR); }

 private:
  static constexpr int kClose = 8;

  std::pair<int, std::string> Frame() {
    unsigned char head[2];
    asio::read(socket_, asio::buffer(head));
    std::uint64_t length = head[1] & 0x7f;
    if (length >= 126) {
      unsigned char extended[8];
      const std::size_t n = length == 126 ? 2 : 8;
      asio::read(socket_, asio::buffer(extended, n));
      length = 0;
      for (std::size_t i = 0; i < n; ++i) length = (length << 8) | extended[i];
    }
    std::string payload(length, '\0');
    asio::read(socket_, asio::buffer(payload));
    return {head[0] & 0x0f, payload};
  }

  std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
  unsigned short port_;
  asio::io_context io_;
  asio::ip::tcp::socket socket_{io_};
};

class ScriptDebugger : public ::testing::Test {
 protected:
  void SetUp() override {
    loader = std::make_shared<JS::MemoryLoader>();
    loader->Add("answer.js", "exports.value = 6 * 7;\n");
  }

  // Starts the client on its own thread and ticks the environment frame by frame, as the host
  // does, until the client has had its answers; a client still waiting after many frames is
  // cut off. The client thread goes on (to see the session end) and is joined by the caller.
  template <class Client>
  std::thread TickUntilAnswered(JS::ScriptEnvironment& env, DevTools& devtools, Client client) {
    std::thread thread([this, client] {
      try {
        client();
      } catch (const std::exception& e) {
        failure = e.what();
        answered = true;
      }
    });
    for (int frame = 0; frame < 4000 && !answered; ++frame) {
      env.Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!answered) {
      failure = "the debugger did not answer";
      devtools.Abort();
    }
    return thread;
  }

  std::atomic<bool> answered = false;

  std::shared_ptr<JS::MemoryLoader> loader;
  std::string failure;
};

TEST_F(ScriptDebugger, EvaluatesInTheScriptsContextOverTheDevToolsProtocol) {
  const unsigned short port = FreePort();
  Engine::LogCapture capture;
  JS::ScriptEnvironment env(loader, port);
  env.Eval("globalThis.answer = require('answer').value;", "test");
  EXPECT_TRUE(capture.Contains(Engine::LogType::Log, "script debugger listening on ws://127.0.0.1:" +
                                                          std::to_string(port) + "/"));

  DevTools devtools(port);
  json targets, evaluated, assigned;
  bool closed = false;
  std::thread client = TickUntilAnswered(env, devtools, [&] {
    targets = json::parse(devtools.Get("/json"));
    devtools.Open(targets.at(0).at("webSocketDebuggerUrl").get<std::string>());
    devtools.Send({{"id", 1},
                   {"method", "Runtime.evaluate"},
                   {"params", {{"expression", "answer + ' ' + typeof host + ' ' + typeof require + ' ' + "
                                              "require('answer').value"}}}});
    evaluated = devtools.Reply(1);
    devtools.Send({{"id", 2}, {"method", "Runtime.evaluate"}, {"params", {{"expression", "globalThis.seen = 7"}}}});
    assigned = devtools.Reply(2);
    answered = true;
    devtools.UntilClosed();
    closed = true;
  });
  if (failure.empty()) EXPECT_EQ(env.Eval<int>("seen", "test"), 7);  // the debugger reached the scripts' globals
  // Disposed with the client still attached, the environment ends the session rather than
  // wait for the client to leave, and its port is closed.
  env.Dispose();
  client.join();
  EXPECT_TRUE(closed);
  EXPECT_THROW(DevTools(port).Get("/json"), std::exception);
  ASSERT_EQ(failure, "");
  ASSERT_EQ(targets.size(), 1u) << targets.dump();
  EXPECT_TRUE(targets[0]["webSocketDebuggerUrl"].get<std::string>().starts_with("ws://127.0.0.1:" + std::to_string(port) + "/"))
      << targets.dump();
  EXPECT_EQ(evaluated["result"]["result"]["value"], "42 object function 42") << evaluated.dump();
  EXPECT_EQ(assigned["result"]["result"]["value"], 7) << assigned.dump();
}

TEST_F(ScriptDebugger, APortThatCannotBeListenedOnIsReportedAndTheScriptsRunWithout) {
  asio::io_context io;
  asio::ip::tcp::acceptor taken(io, {asio::ip::make_address("127.0.0.1"), 0});
  const unsigned short port = taken.local_endpoint().port();
  Engine::LogCapture capture;
  JS::ScriptEnvironment env(loader, port);
  EXPECT_TRUE(capture.Contains(Engine::LogType::Warning, "script debugger is not available: 127.0.0.1:" +
                                                             std::to_string(port) + " cannot be listened on; port " +
                                                             std::to_string(port) + " is not opened"));
  EXPECT_EQ(env.Eval<int>("require('answer').value", "test"), 42);
}

TEST_F(ScriptDebugger, WithoutAPortNothingListens) {
  Engine::LogCapture capture;
  JS::ScriptEnvironment env(loader);
  EXPECT_FALSE(capture.Contains("script debugger"));
  EXPECT_EQ(env.Eval<std::string>("typeof process", "test"), "undefined");  // a plain context
}

}  // namespace
