#pragma once
#include <cstdint>

namespace Quivel::DotNetClient {

// Three bits of a message's flag byte.
enum class MessageType : std::int32_t {
  MSG_REQUEST = 0,
  MSG_NOTIFY = 1,
  MSG_RESPONSE = 2,
  MSG_PUSH = 3,
};

}  // namespace Quivel::DotNetClient
