// Incoming message decoding with a route dictionary, a pending request and server schemas.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "net/MessageProtocol.h"

using namespace Quivel::DotNetClient;

namespace {

const Json& Schemas() {
  static const Json schemas = Json::parse(R"({
    "onMove": {"x": {"option": "required", "type": "sInt32", "tag": 1},
               "who": {"option": "optional", "type": "string", "tag": 2},
               "__tags": {"1": "x", "2": "who"}, "__messages": {}},
    "area.get": {"ids": {"option": "repeated", "type": "uInt32", "tag": 1},
                 "__tags": {"1": "ids"}, "__messages": {}}
  })");
  return schemas;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MessageProtocol mp(Json{{"onMove", 1}, {"area.get", 2}, {"onChat", 3}}, Schemas(), Json::object());
  mp.encode("area.get", 1, Json::object());
  mp.encode("onChat", 300, Json::object());
  try {
    auto m = mp.decode(std::span(data, size));
    if (m && m->type != MessageType::MSG_PUSH && m->type != MessageType::MSG_RESPONSE) __builtin_trap();
  } catch (const std::exception&) {
    // A damaged message is reported by an exception; that is the expected outcome.
  }
  return 0;
}
