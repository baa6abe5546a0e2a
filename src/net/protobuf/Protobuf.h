#pragma once
// The schema codec as the message codec uses it: client schemas encode what the client sends,
// server schemas decode what it receives. Both sets are compiled once, when the codec is made.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "net/protobuf/MsgDecoder.h"
#include "net/protobuf/MsgEncoder.h"

namespace Quivel::Protobuf {

class Protobuf {
 public:
  Protobuf(const Json& encodeProtos, const Json& decodeProtos)
      : decoder(decodeProtos), encoder(encodeProtos) {}

  // Whether the client schemas / server schemas have a member for the route.
  bool encodes(const std::string& route) const { return encoder.has(route); }
  bool decodes(const std::string& route) const { return decoder.has(route); }

  std::optional<std::vector<std::uint8_t>> encode(const std::string& route, const Json& msg) const {
    return encoder.encode(route, msg);
  }
  // Not thread-safe: the decoder belongs to one connection's receive thread.
  std::optional<Json> decode(const std::string& route, std::span<const std::uint8_t> buffer) {
    return decoder.decode(route, buffer);
  }

 private:
  MsgDecoder decoder;
  MsgEncoder encoder;
};

}  // namespace Quivel::Protobuf
