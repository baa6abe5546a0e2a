#pragma once
// The layer between the client and the wire: the handshake, the message codec it brings,
// the heartbeat, sending, and the dispatch of every received package by type.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "net/HandShakeService.h"
#include "net/HeartBeatService.h"
#include "net/JsonText.h"
#include "net/MessageProtocol.h"
#include "net/NetSocket.h"
#include "net/PackageType.h"
#include "net/ProtocolState.h"
#include "net/Transporter.h"

namespace Quivel::DotNetClient {

class QuivelClient;

class Protocol : public std::enable_shared_from_this<Protocol> {
 public:
  // The transporter's callbacks are bound by Create, once the object is shared.
  static std::shared_ptr<Protocol> Create(std::weak_ptr<QuivelClient> pc,
                                          std::shared_ptr<NetSocket> socket);

  // Throws std::logic_error when the conversation has already been started.
  void start(const Json* user, HandShakeService::Callback callback);

  // False when the message was not sent because the handshake has not been accepted (or the
  // layer is closed). Throws what the message codec throws ("Route is too long!", schema
  // failures).
  bool send(const std::string& route, const Json& msg) { return send(route, 0, msg); }
  bool send(const std::string& route, std::uint32_t id, const Json& msg);
  void send(PackageType type);
  void send(PackageType type, std::span<const std::uint8_t> body);

  // The package processer; throws for a package it cannot accept (a rejected or malformed
  // handshake, a damaged message), which the transporter turns into a connection error.
  void processMessage(std::vector<std::uint8_t>&& bytes);
  void processHandshakeData(const Json& msg);
  void onDisconnect();
  void close();

  std::shared_ptr<QuivelClient> getQuivelClient() const { return pc.lock(); }
  ProtocolState getState() const { return state.load(); }
  std::shared_ptr<HeartBeatService> getHeartBeatService() const;

 private:
  explicit Protocol(std::weak_ptr<QuivelClient> pc);

  std::shared_ptr<MessageProtocol> messageProtocol;  // set by the receive thread, read by senders
  std::atomic<ProtocolState> state{ProtocolState::start};
  std::shared_ptr<Transporter> transporter;
  HandShakeService handshake;
  std::shared_ptr<HeartBeatService> heartBeatService;
  std::weak_ptr<QuivelClient> pc;
  mutable std::mutex partsLock;  // guards messageProtocol and heartBeatService hand-over
};

}  // namespace Quivel::DotNetClient
