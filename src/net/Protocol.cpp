/*
 * Takes one connection from start through handshaking and working to closed, and lets data
 * messages through only while it is working. The transporter hands received packages to
 * processMessage, which deals with the handshake reply here and passes decoded data on to the
 * client. The reply supplies the codec and the heartbeat, which are swapped in under partsLock
 * because senders read them from other threads. A lost connection or a kick reaches the client
 * through connectionLost.
 */
#include "net/Protocol.h"

#include <stdexcept>

#include "net/PackageProtocol.h"
#include "net/QuivelClient.h"

namespace Quivel::DotNetClient {

namespace {

const char* const kHandshakeError = "Handshake error! Please check your handshake config.";

}  // namespace

Protocol::Protocol(std::weak_ptr<QuivelClient> pc_) : handshake(*this), pc(std::move(pc_)) {}

std::shared_ptr<Protocol> Protocol::Create(std::weak_ptr<QuivelClient> pc,
                                           std::shared_ptr<NetSocket> socket) {
  std::shared_ptr<Protocol> p(new Protocol(std::move(pc)));
  // The protocol owns the transporter, so a strong capture in these callbacks would be a cycle
  // that keeps both alive.
  std::weak_ptr<Protocol> weak = p;
  p->transporter = std::make_shared<Transporter>(
      std::move(socket), [weak](std::vector<std::uint8_t>&& bytes) {
        if (auto self = weak.lock()) self->processMessage(std::move(bytes));
      });
  auto down = [weak] {
    if (auto self = weak.lock()) self->onDisconnect();
  };
  p->transporter->onDisconnect = down;
  p->transporter->onError = down;
  return p;
}

std::shared_ptr<HeartBeatService> Protocol::getHeartBeatService() const {
  std::lock_guard guard(partsLock);
  return heartBeatService;
}

void Protocol::start(const Json* user, HandShakeService::Callback callback) {
  // A second receive loop on the same socket would interleave two reads into one buffer.
  ProtocolState expected = ProtocolState::start;
  // The exchange lets one caller through, and a protocol already closed is refused as well.
  if (!state.compare_exchange_strong(expected, ProtocolState::handshaking))
    throw std::logic_error("game-server handshake already started");
  transporter->start();
  handshake.request(user, std::move(callback));
}

bool Protocol::send(const std::string& route, std::uint32_t id, const Json& msg) {
  if (state != ProtocolState::working) return false;
  std::shared_ptr<MessageProtocol> codec;
  {
    // Only the pointer is copied under the lock; encoding runs outside it and the copy keeps the
    // codec alive.
    std::lock_guard guard(partsLock);
    codec = messageProtocol;
  }
  if (!codec) return false;
  auto body = codec->encode(route, id, msg);
  transporter->send(PackageProtocol::encode(PackageType::PKG_DATA, body));
  return true;
}

void Protocol::send(PackageType type) {
  // Unlike data messages, these packages may leave before the state is working; a closed protocol
  // drops them silently.
  if (state == ProtocolState::closed) return;
  transporter->send(PackageProtocol::encode(type));
}

void Protocol::send(PackageType type, std::span<const std::uint8_t> body) {
  if (state == ProtocolState::closed) return;
  transporter->send(PackageProtocol::encode(type, body));
}

void Protocol::processMessage(std::vector<std::uint8_t>&& bytes) {
  Package pkg = PackageProtocol::decode(bytes);
  switch (pkg.type) {
    case PackageType::PKG_HANDSHAKE: {
      // A handshake reply outside this state is ignored, so a repeated one cannot replace the
      // codec in use.
      if (state != ProtocolState::handshaking) return;
      auto msg = JsonText::Parse(
          std::string_view(reinterpret_cast<const char*>(pkg.body.data()), pkg.body.size()));
      if (!msg || !msg->is_object()) throw std::runtime_error(kHandshakeError);
      processHandshakeData(*msg);
      return;
    }
    case PackageType::PKG_HEARTBEAT:
      if (state != ProtocolState::working) return;
      if (auto hb = getHeartBeatService()) hb->resetTimeout();
      return;
    case PackageType::PKG_DATA: {
      if (state != ProtocolState::working) return;
      // Data counts as a sign of life just as a heartbeat does.
      if (auto hb = getHeartBeatService()) hb->resetTimeout();
      std::shared_ptr<MessageProtocol> codec;
      {
        std::lock_guard guard(partsLock);
        codec = messageProtocol;
      }
      auto message = codec->decode(pkg.body);
      if (auto client = pc.lock()) client->processMessage(message);
      return;
    }
    case PackageType::PKG_KICK:
      if (auto client = pc.lock()) client->connectionLost();
      // The client's own teardown may have closed this protocol already; close then does nothing,
      // and it still covers a client that is gone.
      close();
      return;
    default:
      return;
  }
}

void Protocol::processHandshakeData(const Json& msg) {
  const auto code = msg.find("code");
  const auto sysIt = msg.find("sys");
  // The code may arrive as an integer or a float; the cast drops the fraction, so 200 and 200.0
  // both pass.
  if (code == msg.end() || sysIt == msg.end() || !code->is_number() ||
      static_cast<std::int64_t>(code->get<double>()) != 200 || !sysIt->is_object())
    throw std::runtime_error(kHandshakeError);
  const Json& sys = *sysIt;

  // The dictionary and schemas belong to this connection: another server's codes and
  // schemas mean nothing here, whichever transport carries it. A reply without them leaves
  // this connection without them.
  static const Json kNone = Json::object();
  const Json* dict = &kNone;
  if (auto it = sys.find("dict"); it != sys.end()) dict = &*it;
  if (!dict->is_object()) throw std::runtime_error(kHandshakeError);
  const Json* server = &kNone;
  const Json* client = &kNone;
  if (auto protos = sys.find("protos"); protos != sys.end()) {
    if (!protos->is_object()) throw std::runtime_error(kHandshakeError);
    auto s = protos->find("server");
    auto c = protos->find("client");
    if (s == protos->end() || c == protos->end()) throw std::runtime_error(kHandshakeError);
    server = &*s;
    client = &*c;
  }
  std::shared_ptr<MessageProtocol> codec;
  try {
    codec = std::make_shared<MessageProtocol>(*dict, *server, *client);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string(kHandshakeError) + " (" + e.what() + ")");
  }

  int interval = 0;
  if (auto hb = sys.find("heartbeat"); hb != sys.end() && hb->is_number()) {
    const double seconds = hb->get<double>();
    // Whole seconds are kept: 2.7 becomes 2, while 0.5 becomes 0. The upper bound keeps the cast
    // within int.
    interval = seconds >= 1 && seconds < 1e6 ? static_cast<int>(seconds) : 0;
  }
  auto heartbeat = std::make_shared<HeartBeatService>(interval, weak_from_this());
  {
    // Both parts are in place before the state turns to working, so a sender that sees working
    // also finds the codec.
    std::lock_guard guard(partsLock);
    messageProtocol = std::move(codec);
    heartBeatService = heartbeat;
  }
  heartbeat->start();
  handshake.ack();
  ProtocolState expected = ProtocolState::handshaking;
  // An exchange rather than a plain store, because another thread may have closed the protocol
  // meanwhile and closed must stay.
  state.compare_exchange_strong(expected, ProtocolState::working);
  const auto user = msg.find("user");
  handshake.invokeCallback(user != msg.end() ? *user : Json::object());
}

void Protocol::onDisconnect() {
  if (auto client = pc.lock()) client->connectionLost();
}

void Protocol::close() {
  // The exchange lets only the first close do the work, so repeated calls from several paths are
  // harmless.
  if (state.exchange(ProtocolState::closed) == ProtocolState::closed) return;
  transporter->close();
  if (auto hb = getHeartBeatService()) hb->stop();
}

}  // namespace Quivel::DotNetClient
