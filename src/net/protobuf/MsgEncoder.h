#pragma once
// Encodes a JSON message against its route's schema into the compact binary body.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/JsonText.h"
#include "net/protobuf/SchemaTable.h"

namespace Quivel::Protobuf {

class MsgEncoder {
 public:
  explicit MsgEncoder(const Json& protos = Json::object());

  // Whether the schema set has a member for the route.
  bool has(const std::string& route) const { return schemas->has(route); }
  // None when the route has no schema or a required field is missing at any level reachable
  // through message-typed fields. Throws std::runtime_error / std::invalid_argument when a
  // value does not fit its type, a field's schema cannot be found, or a schema with optional
  // or repeated fields lacks "__messages".
  std::optional<std::vector<std::uint8_t>> encode(const std::string& route, const Json& msg) const;

 private:
  std::shared_ptr<const SchemaTable> schemas;
};

}  // namespace Quivel::Protobuf
