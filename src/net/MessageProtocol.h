#pragma once
// One message inside a data package: flag, request id, route (plain or by dictionary code) and
// body (schema-coded when the route has a schema, JSON text otherwise). Remembers the route of
// every pending request, because replies carry only the id.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "net/JsonText.h"
#include "net/Message.h"
#include "net/protobuf/Protobuf.h"

namespace Quivel::DotNetClient {

class MessageProtocol {
 public:
  // dict maps route texts to codes 0..65535; throws std::invalid_argument otherwise.
  MessageProtocol(const Json& dict, const Json& serverProtos, const Json& clientProtos);

  // One client message; id 0 makes it a notification. Throws std::length_error
  // "Route is too long!" for a route of 256 bytes or more and std::runtime_error when the
  // body fails its schema.
  std::vector<std::uint8_t> encode(const std::string& route, std::uint32_t id, const Json& msg);
  // None for messages the client does not take (requests, notifications, replies without a
  // pending request). Throws std::runtime_error for a damaged header, an unknown route code
  // or a body the schema decoder cannot read.
  std::optional<Message> decode(std::span<const std::uint8_t> buffer);

  static std::size_t byteLength(const std::string& text) { return text.size(); }
  static void writeShort(std::size_t offset, std::uint16_t value, std::vector<std::uint8_t>& bytes);
  static std::uint16_t readShort(std::size_t offset, std::span<const std::uint8_t> bytes);

 private:
  std::unordered_map<std::string, std::uint16_t> dict;
  std::unordered_map<std::uint16_t, std::string> abbrs;
  std::mutex reqLock;  // reqMap is written by the sending threads and the receive thread
  std::unordered_map<std::uint32_t, std::string> reqMap;
  Quivel::Protobuf::Protobuf protobuf;
};

}  // namespace Quivel::DotNetClient
