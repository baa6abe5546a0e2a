#pragma once
// The opening of a conversation: the handshake request, the acknowledgement, and the hand-over
// of the accepted reply's user object.
#include <functional>

#include "net/JsonText.h"

namespace Quivel::DotNetClient {

class Protocol;

class HandShakeService {
 public:
  using Callback = std::function<void(const Json&)>;

  explicit HandShakeService(Protocol& protocol_) : protocol(protocol_) {}

  // Sends the handshake request; callback receives the accepted reply's user object.
  void request(const Json* user, Callback callback);
  // {"sys":{"version":"0.3.0","type":"udp"},"user":user or {}}.
  static Json buildMsg(const Json* user);
  void ack();
  void invokeCallback(const Json& data);

 private:
  Protocol& protocol;
  Callback callback;
};

}  // namespace Quivel::DotNetClient
