#pragma once
// Decodes a schema-coded body back into a JSON object. Bytes that do not follow the schema (an
// unknown tag, a value running past the body, a non-repeated field occurring twice) fail the
// decoding with std::runtime_error rather than being misread.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "net/JsonText.h"

namespace Quivel::Protobuf {

class MsgDecoder {
 public:
  explicit MsgDecoder(Json protos = Json::object());

  // None when the route has no schema.
  std::optional<Json> decode(const std::string& route, std::span<const std::uint8_t> buf);

 private:
  Json decodeMsg(Json object, const Json& schema, std::size_t end);
  Json decodeProp(const std::string& type, const Json& schema, std::size_t end);
  void decodeArray(Json& list, const std::string& type, const Json& schema, std::size_t end);
  Json decodeObject(const std::string& type, const Json& schema, std::size_t end);
  std::uint32_t readVarint(std::size_t end);
  std::uint64_t ReadRawLittleEndian64(int bytes, std::size_t end);

  Json protos;
  std::size_t offset = 0;
  std::span<const std::uint8_t> buffer;
  int depth = 0;
};

}  // namespace Quivel::Protobuf
