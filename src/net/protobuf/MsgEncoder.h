#pragma once
// Encodes a JSON message against its route's schema into the compact binary body.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/JsonText.h"

namespace Quivel::Protobuf {

class MsgEncoder {
 public:
  explicit MsgEncoder(Json protos = Json::object());

  // None when the route has no schema or a required field is missing. Throws
  // std::runtime_error / std::invalid_argument when a value does not fit its type or a field's
  // schema cannot be found.
  std::optional<std::vector<std::uint8_t>> encode(const std::string& route, const Json& msg) const;
  // Whether every required field is present, at every level reachable through message-typed
  // fields. Throws when a schema with optional or repeated fields lacks "__messages".
  bool checkMsg(const Json& msg, const Json& schema) const;

  // Appends the fields of msg, in msg's key order; keys the schema does not know are left out.
  void encodeMsg(std::vector<std::uint8_t>& buffer, const Json& schema, const Json& msg) const;

 private:
  void encodeProp(const Json& value, const std::string& type, std::vector<std::uint8_t>& buffer,
                  const Json& schema) const;
  void encodeArray(const Json& list, const Json& entry, std::vector<std::uint8_t>& buffer,
                   const Json& schema) const;
  static void encodeTag(std::vector<std::uint8_t>& buffer, const std::string& type,
                        std::uint32_t tag);
  const Json* nestedSchema(const Json& schema, const std::string& type) const;

  Json protos;
};

}  // namespace Quivel::Protobuf
