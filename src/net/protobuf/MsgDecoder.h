#pragma once
// Decodes a schema-coded body back into a JSON object. Bytes that do not follow the schema (an
// unknown tag, a value running past the body, a non-repeated field occurring twice) fail the
// decoding with std::runtime_error rather than being misread.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "net/JsonText.h"
#include "net/protobuf/SchemaTable.h"

namespace Quivel::Protobuf {

class MsgDecoder {
 public:
  explicit MsgDecoder(const Json& protos = Json::object());

  // Whether the schema set has a member for the route.
  bool has(const std::string& route) const { return schemas->has(route); }
  // None when the route has no schema (or its schema is not an object).
  std::optional<Json> decode(const std::string& route, std::span<const std::uint8_t> buf);

 private:
  Json decodeMsg(const MessageTable& table, std::size_t end);
  Json decodeProp(const FieldEntry& field, std::size_t end);
  void decodeArray(Json& list, const FieldEntry& field, std::size_t end);
  Json decodeObject(const FieldEntry& field, std::size_t end);
  std::uint32_t readVarint(std::size_t end);
  std::uint64_t ReadRawLittleEndian64(int bytes, std::size_t end);

  std::shared_ptr<const SchemaTable> schemas;
  std::size_t offset = 0;
  std::span<const std::uint8_t> buffer;
  int depth = 0;
};

}  // namespace Quivel::Protobuf
