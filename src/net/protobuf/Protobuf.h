#pragma once
// The schema codec as the message codec uses it: client schemas encode what the client sends,
// server schemas decode what it receives.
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
  Protobuf(Json encodeProtos, Json decodeProtos)
      : decoder(std::move(decodeProtos)), encoder(std::move(encodeProtos)) {}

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
