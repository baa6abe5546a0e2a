// Speed of the game-server connection: schema encode and decode of a typical small message
// (goal: above one million messages encoded and decoded per second on one core), beside the
// leanest hand-written codec of the same message, and request round trips through the client
// to an echo server on 127.0.0.1.
//
// The anchor is a codec written for this one message: it reads the same JSON object, checks
// the same required fields, writes the same bytes, and decodes them into the same JSON object
// (reserved, keys in order), with the same bounds checks. What is left between the two is the
// cost of being driven by a schema received at run time. The program prints the schema codec's
// messages per second and its time relative to the anchor.
#include <benchmark/benchmark.h>

#include <asio.hpp>

#include <cstring>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/loop/FrameHooks.h"
#include "net/QuivelClient.h"
#include "net/protobuf/Decoder.h"
#include "net/protobuf/Protobuf.h"

using namespace Quivel::DotNetClient;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Parsed once on first use, so no benchmark loop pays for the parsing. The same document is handed
// to the schema codec as both of its arguments, which lets one instance encode and decode the
// route.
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

// Fills all six fields, so each branch of the hand-written codec runs: a negative sInt32, a float,
// a list and a string. 2.5 is exact as a float, so the decoded object can be compared with this
// one for equality.
const Json& MoveMessage() {
  static const Json m = Json::parse(
      R"({"uid": 10086, "x": -120, "y": 348, "speed": 2.5, "path": [3, 4, 5, 9], "name": "hero"})");
  return m;
}

// The hand-written codec of the move message.
namespace Hand {

// Seven bits a byte, lowest first, the high bit set on all but the last. 10086 gives 0xE6 (its low
// bits 0x66 with the high bit), then 10086 >> 7 = 78, which is 0x4E. Zero still writes one byte.
void Varint(Bytes& out, std::uint32_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(v));
}

// Folds the sign into the lowest bit so that small negatives stay short: -120 becomes 239 and 348
// becomes 696, two varint bytes each.
std::uint32_t Zigzag(std::int32_t n) {
  return (static_cast<std::uint32_t>(n) << 1) ^ static_cast<std::uint32_t>(n >> 31);
}

// Walks the message in its own key order, so the bytes follow that order and not the tags. Keys
// outside the schema are skipped, and a missing required field gives nullopt.
std::optional<Bytes> Encode(const Json& msg) {
  Bytes out;
  // The sample message takes 26 bytes, so the buffer never grows while it is encoded.
  out.reserve(64);
  unsigned seen = 0;
  for (auto it = msg.begin(); it != msg.end(); ++it) {
    const std::string& k = it.key();
    const Json& v = it.value();
    if (k == "uid") {
      // Each key byte is tag << 3 plus the type bits: 8 is tag 1 with type 0, 37 is tag 4 with
      // type 5, 50 is tag 6 with type 2.
      out.push_back(8);
      Varint(out, v.get<std::uint32_t>());
      seen |= 1;
    } else if (k == "x") {
      out.push_back(16);
      Varint(out, Zigzag(v.get<std::int32_t>()));
      seen |= 2;
    } else if (k == "y") {
      out.push_back(24);
      Varint(out, Zigzag(v.get<std::int32_t>()));
      seen |= 4;
    } else if (k == "speed") {
      out.push_back(37);
      const float f = static_cast<float>(v.get<double>());
      std::uint32_t bits;
      std::memcpy(&bits, &f, 4);
      // Shifting the bits out lowest byte first fixes the order whatever the machine's own: 2.5 is
      // 0x40200000 and goes out as 00 00 20 40.
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    } else if (k == "path") {
      // An empty list writes nothing, not even its key, so the decoded object has no "path" at
      // all.
      if (v.empty()) continue;
      out.push_back(40);
      // The prefix counts elements, not bytes: [3, 4, 5, 9] is written as 40, 4, 3, 4, 5, 9.
      // Decode reads it back the same way.
      Varint(out, static_cast<std::uint32_t>(v.size()));
      for (const auto& e : v) Varint(out, e.get<std::uint32_t>());
    } else if (k == "name") {
      const auto& text = v.get_ref<const std::string&>();
      out.push_back(50);
      Varint(out, static_cast<std::uint32_t>(text.size()));
      out.insert(out.end(), text.begin(), text.end());
    }
  }
  // Bits 1, 2 and 4 stand for uid, x and y; only all three together make 7.
  if (seen != 7) return std::nullopt;
  return out;
}

struct Reader {
  std::span<const std::uint8_t> b;
  std::size_t at = 0;
  std::uint32_t varint() {
    std::uint32_t v = 0;
    // At most five bytes, at shifts 0 to 28, are enough for 32 bits; a fifth byte that still has
    // its high bit set ends in the throw below.
    for (int shift = 0; shift < 35; shift += 7) {
      if (at >= b.size()) throw std::runtime_error("past the end");
      const std::uint8_t byte = b[at++];
      v |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
      if (byte < 0x80) return v;
    }
    throw std::runtime_error("varint too long");
  }
};

Json Decode(std::span<const std::uint8_t> body) {
  Json result = Json::object();
  auto& m = result.get_ref<Json::object_t&>();
  m.reserve(6);
  Reader r{body};
  while (r.at < body.size()) {
    // The shift drops the type bits, so the tag alone picks the branch: 37 >> 3 is 4. Fields are
    // appended straight to the underlying container, in the order they arrive.
    switch (r.varint() >> 3) {
      case 1: m.Container::emplace_back("uid", Json(r.varint())); break;
      case 2: m.Container::emplace_back("x", Json(Quivel::Protobuf::Decoder::unzigzag(r.varint()))); break;
      case 3: m.Container::emplace_back("y", Json(Quivel::Protobuf::Decoder::unzigzag(r.varint()))); break;
      case 4: {
        // The subtraction cannot wrap, because no read moves the position past the end of the
        // body.
        if (body.size() - r.at < 4) throw std::runtime_error("past the end");
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(body[r.at + i]) << (8 * i);
        r.at += 4;
        float f;
        std::memcpy(&f, &bits, 4);
        m.Container::emplace_back("speed", Json(JsonText::FloatAsDouble(f)));
        break;
      }
      case 5: {
        const std::uint32_t n = r.varint();
        // Each element takes at least one byte, so a count above the bytes left cannot be met.
        // Testing it before the reserve keeps a bad count from asking for a huge allocation.
        if (n > body.size() - r.at) throw std::runtime_error("past the end");
        Json list = Json::array();
        list.get_ref<Json::array_t&>().reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) list.push_back(r.varint());
        m.Container::emplace_back("path", std::move(list));
        break;
      }
      case 6: {
        const std::uint32_t n = r.varint();
        if (n > body.size() - r.at) throw std::runtime_error("past the end");
        m.Container::emplace_back("name", Json(std::string(reinterpret_cast<const char*>(body.data() + r.at), n)));
        r.at += n;
        break;
      }
      default:
        throw std::runtime_error("unknown tag");
    }
  }
  return result;
}

}  // namespace Hand

// Both codecs must do the same work: the same bytes out, the same object back.
void CheckSameWork() {
  Quivel::Protobuf::Protobuf pb(MoveSchemas(), MoveSchemas());
  const auto body = pb.encode("area.handler.move", MoveMessage());
  // The body is tested before it is dereferenced. A mismatch throws out of main, so no ratio is
  // ever printed for two codecs that do different work.
  if (!body || *body != *Hand::Encode(MoveMessage()) ||
      *pb.decode("area.handler.move", *body) != Hand::Decode(*body) || Hand::Decode(*body) != MoveMessage())
    throw std::logic_error("the hand-written codec does not match the schema codec");
}

void BM_SchemaEncode(benchmark::State& state) {
  // Built outside the loop, so the time covers encoding alone and not the preparation of the
  // schema.
  Quivel::Protobuf::Protobuf pb(MoveSchemas(), MoveSchemas());
  for (auto _ : state) benchmark::DoNotOptimize(pb.encode("area.handler.move", MoveMessage()));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SchemaEncode);

void BM_SchemaDecode(benchmark::State& state) {
  Quivel::Protobuf::Protobuf pb(MoveSchemas(), MoveSchemas());
  // Encoded once before timing; the loop then decodes the same bytes each time.
  const auto body = *pb.encode("area.handler.move", MoveMessage());
  for (auto _ : state) benchmark::DoNotOptimize(pb.decode("area.handler.move", body));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SchemaDecode);

void BM_HandWrittenEncode(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Hand::Encode(MoveMessage()));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HandWrittenEncode);

void BM_HandWrittenDecode(benchmark::State& state) {
  const auto body = *Hand::Encode(MoveMessage());
  for (auto _ : state) benchmark::DoNotOptimize(Hand::Decode(body));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HandWrittenDecode);

// The smallest server that serves the client: accepts the handshake, echoes requests as replies.
class EchoServer {
 public:
  // Port 0 lets the system choose a free port, which port() reports. The acceptor is already
  // listening when the constructor returns, so a client may connect before the thread reaches
  // accept.
  EchoServer() : acceptor_(io_, {asio::ip::make_address("127.0.0.1"), 0}) {
    thread_ = std::thread([this] {
      asio::ip::tcp::socket s(io_);
      asio::error_code ec;
      acceptor_.accept(s, ec);
      while (!ec) {
        std::uint8_t head[4];
        asio::read(s, asio::buffer(head), ec);
        if (ec) break;
        // The length is three bytes, highest first: 00 01 2C means a body of 300 bytes. Packages
        // that match neither branch below are read in full and dropped, which keeps the stream
        // aligned.
        std::vector<std::uint8_t> body(head[1] << 16 | head[2] << 8 | head[3]);
        asio::read(s, asio::buffer(body), ec);
        if (ec) break;
        if (head[0] == 1) {
          const std::string reply = R"({"code":200,"sys":{}})";
          Send(s, 1, std::vector<std::uint8_t>(reply.begin(), reply.end()));
        } else if (head[0] == 4 && !body.empty() && body[0] == 0) {
          body[0] = 4;  // a request becomes the reply: same id, route dropped
          // Steps over the id, a varint after the flag byte: an id of 300 is AC 02, so the
          // position ends at 3, on the route's length byte.
          std::size_t at = 1;
          while (body[at] & 0x80) ++at;
          ++at;
          const std::size_t routeLen = body[at];
          // Removes the length byte and the route. With a one-byte id and "area.handler.ping" (17
          // characters), 18 bytes go from position 2, leaving flag, id and payload.
          body.erase(body.begin() + at, body.begin() + at + 1 + routeLen);
          Send(s, 4, body);
        }
      }
    });
  }
  ~EchoServer() {
    asio::error_code ignored;
    acceptor_.close(ignored);
    // Waits for the thread, which leaves its loop when a read fails, so the client's connection
    // must have ended before the server is destroyed.
    thread_.join();
  }
  std::uint16_t port() const { return acceptor_.local_endpoint().port(); }

 private:
  static void Send(asio::ip::tcp::socket& s, int type, const std::vector<std::uint8_t>& body) {
    // The header is the type and a three-byte length, highest first: the 21-byte handshake reply
    // starts with 01 00 00 15.
    std::vector<std::uint8_t> pkg{static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(body.size() >> 16),
                                  static_cast<std::uint8_t>(body.size() >> 8), static_cast<std::uint8_t>(body.size())};
    pkg.insert(pkg.end(), body.begin(), body.end());
    asio::error_code ignored;
    asio::write(s, asio::buffer(pkg), ignored);
  }

  // Declared before the acceptor because the acceptor is constructed from it and must be destroyed
  // first.
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  std::thread thread_;
};

// Drives the client from the calling thread, with the frame's task hooks run before each update.
// It spins without sleeping, so no sleep interval adds to the measured round trip, and returns
// only once the condition holds.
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
    // One request is in flight at a time, so the items per second are the inverse of the
    // round-trip time.
    bool replied = false;
    client->Send("area.handler.ping", R"({"t":1})", [&](const std::string&) { replied = true; });
    PumpUntil(*client, [&] { return replied; });
  }
  state.SetItemsProcessed(state.iterations());
  // Comes while the flags captured by reference are still in scope, and before the server's
  // destructor waits for its thread.
  client->Dispose();
}
// Wall time, because part of each round trip is spent on the server's thread, which the main
// thread's CPU time would leave out.
BENCHMARK(BM_RequestRoundTrip)->UseRealTime();

// Remembers each benchmark's time per iteration (nanoseconds) for the summary.
class Recorder : public benchmark::ConsoleReporter {
 public:
  Recorder() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    // Keeps plain runs and skips aggregates such as means; with repetitions, the last run of a
    // name wins. The codec benchmarks set no unit, so their times are in nanoseconds.
    for (const auto& run : runs)
      if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  CheckSameWork();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  benchmark::Shutdown();
  auto& t = recorder.times;
  const char* names[] = {"BM_SchemaEncode", "BM_SchemaDecode", "BM_HandWrittenEncode", "BM_HandWrittenDecode"};
  // Checked before any lookup by [], which would insert a zero for a missing name and spoil the
  // divisions below.
  for (const char* name : names)
    if (!t.count(name)) return 0;  // a filtered run: no summary
  // One message costs an encode plus a decode: 400 ns and 500 ns would give 1e9 / 900, about 1.11
  // million messages per second.
  const double schema = t["BM_SchemaEncode"] + t["BM_SchemaDecode"];
  const double hand = t["BM_HandWrittenEncode"] + t["BM_HandWrittenDecode"];
  std::cout << "schema codec: " << static_cast<long long>(1e9 / schema)
            << " messages encoded and decoded per second (goal: above 1000000)\n"
            << "ratio to the hand-written codec of the same message: " << schema / hand
            << " (encode " << t["BM_SchemaEncode"] / t["BM_HandWrittenEncode"] << ", decode "
            << t["BM_SchemaDecode"] / t["BM_HandWrittenDecode"] << ")\n";
  return 0;
}
