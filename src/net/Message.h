#pragma once
#include <cstdint>
#include <string>

#include "net/MessageType.h"

namespace Quivel::DotNetClient {

// A decoded incoming message; data is the body as JSON text for the scripts.
struct Message {
  Message(MessageType type_, std::uint32_t id_, std::string route_, std::string data_)
      : type(type_), route(std::move(route_)), id(id_), data(std::move(data_)) {}

  MessageType type;
  std::string route;
  std::uint32_t id;  // 0 for pushes
  std::string data;
};

}  // namespace Quivel::DotNetClient
