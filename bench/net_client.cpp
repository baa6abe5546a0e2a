// Speed of the game-server connection: schema encode and decode of a typical small message
// (goal: above one million each per second on one core), and request round trips through the
// client to an echo server on 127.0.0.1.
#include <benchmark/benchmark.h>

#include <asio.hpp>

#include <thread>

#include "engine/loop/FrameHooks.h"
#include "net/QuivelClient.h"
#include "net/protobuf/Protobuf.h"

using namespace Quivel::DotNetClient;

namespace {

const Json& MoveSchemas() {
  static const Json s = Json::parse(R"({"area.handler.move": {
      "uid": {"option": "required", "type": "uInt32", "tag": 1},
      "x": {"option": "required", "type": "sInt32", "tag": 2},
      "y": {"option": "required", "type": "sInt32", "tag": 3},
      "speed": {"option": "optional", "type": "float", "tag": 4},
      "path": {"option": "repeated", "type": "uInt32", "tag": 5},
      "name": {"option": "optional", "type": "string", "tag": 6},
      "__tags": {"1": "uid", "2": "x", "3": "y", "4": "speed", "5": "path", "6": "name"},
      "__messages": {}}})");
  return s;
}

const Json& MoveMessage() {
  static const Json m = Json::parse(
      R"({"uid": 10086, "x": -120, "y": 348, "speed": 2.5, "path": [3, 4, 5, 9], "name": "hero"})");
  return m;
}

void BM_SchemaEncode(benchmark::State& state) {
  Quivel::Protobuf::Protobuf pb(MoveSchemas(), MoveSchemas());
  for (auto _ : state) benchmark::DoNotOptimize(pb.encode("area.handler.move", MoveMessage()));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SchemaEncode);

void BM_SchemaDecode(benchmark::State& state) {
  Quivel::Protobuf::Protobuf pb(MoveSchemas(), MoveSchemas());
  const auto body = *pb.encode("area.handler.move", MoveMessage());
  for (auto _ : state) benchmark::DoNotOptimize(pb.decode("area.handler.move", body));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SchemaDecode);

// The smallest server that serves the client: accepts the handshake, echoes requests as replies.
class EchoServer {
 public:
  EchoServer() : acceptor_(io_, {asio::ip::make_address("127.0.0.1"), 0}) {
    thread_ = std::thread([this] {
      asio::ip::tcp::socket s(io_);
      asio::error_code ec;
      acceptor_.accept(s, ec);
      while (!ec) {
        std::uint8_t head[4];
        asio::read(s, asio::buffer(head), ec);
        if (ec) break;
        std::vector<std::uint8_t> body(head[1] << 16 | head[2] << 8 | head[3]);
        asio::read(s, asio::buffer(body), ec);
        if (ec) break;
        if (head[0] == 1) {
          const std::string reply = R"({"code":200,"sys":{}})";
          Send(s, 1, std::vector<std::uint8_t>(reply.begin(), reply.end()));
        } else if (head[0] == 4 && !body.empty() && body[0] == 0) {
          body[0] = 4;  // a request becomes the reply: same id, route dropped
          std::size_t at = 1;
          while (body[at] & 0x80) ++at;
          ++at;
          const std::size_t routeLen = body[at];
          body.erase(body.begin() + at, body.begin() + at + 1 + routeLen);
          Send(s, 4, body);
        }
      }
    });
  }
  ~EchoServer() {
    asio::error_code ignored;
    acceptor_.close(ignored);
    thread_.join();
  }
  std::uint16_t port() const { return acceptor_.local_endpoint().port(); }

 private:
  static void Send(asio::ip::tcp::socket& s, int type, const std::vector<std::uint8_t>& body) {
    std::vector<std::uint8_t> pkg{static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(body.size() >> 16),
                                  static_cast<std::uint8_t>(body.size() >> 8), static_cast<std::uint8_t>(body.size())};
    pkg.insert(pkg.end(), body.begin(), body.end());
    asio::error_code ignored;
    asio::write(s, asio::buffer(pkg), ignored);
  }

  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  std::thread thread_;
};

template <class Done>
void PumpUntil(QuivelClient& c, Done done) {
  while (!done()) {
    Engine::FrameHooks::Run(Engine::FramePhase::Tasks);
    c.Update();
  }
}

void BM_RequestRoundTrip(benchmark::State& state) {
  EchoServer server;
  auto client = QuivelClient::Create();
  bool connected = false, shaken = false;
  client->Init("127.0.0.1", server.port(), [&](NetWorkState s) { connected = s == NetWorkState::CONNECTED; });
  PumpUntil(*client, [&] { return connected; });
  client->Connect("", [&](const std::string&) { shaken = true; });
  PumpUntil(*client, [&] { return shaken; });
  for (auto _ : state) {
    bool replied = false;
    client->Send("area.handler.ping", R"({"t":1})", [&](const std::string&) { replied = true; });
    PumpUntil(*client, [&] { return replied; });
  }
  state.SetItemsProcessed(state.iterations());
  client->Dispose();
}
BENCHMARK(BM_RequestRoundTrip)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
