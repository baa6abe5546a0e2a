#include "net/HandShakeService.h"

#include "net/Protocol.h"

namespace Quivel::DotNetClient {

Json HandShakeService::buildMsg(const Json* user) {
  Json msg = Json::object();
  Json sys = Json::object();
  sys["version"] = "0.3.0";
  // The server expects this type for stream and datagram connections alike.
  sys["type"] = "udp";
  msg["sys"] = std::move(sys);
  msg["user"] = user && user->is_object() ? *user : Json::object();
  return msg;
}

void HandShakeService::request(const Json* user, Callback callback_) {
  callback = std::move(callback_);
  const std::string text = JsonText::Dump(buildMsg(user));
  protocol.send(PackageType::PKG_HANDSHAKE,
                std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void HandShakeService::ack() { protocol.send(PackageType::PKG_HANDSHAKE_ACK); }

void HandShakeService::invokeCallback(const Json& data) {
  if (callback) callback(data);
}

}  // namespace Quivel::DotNetClient
