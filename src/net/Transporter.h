#pragma once
// Owns a connected socket's receive loop: cuts the incoming bytes back into whole packages
// and hands each, head included, to the message processer; writes outgoing packages whole and
// in the order they were given.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "net/NetSocket.h"
#include "net/TransportState.h"

namespace Quivel::DotNetClient {

class Transporter : public std::enable_shared_from_this<Transporter> {
 public:
  using Processer = std::function<void(std::vector<std::uint8_t>&&)>;
  using Callback = std::function<void()>;

  Transporter(std::shared_ptr<NetSocket> socket, Processer processer);

  // Set before start; both are called on the receive thread.
  Callback onDisconnect;
  Callback onError;

  void start();
  void send(std::vector<std::uint8_t> bytes);
  void close();
  TransportState state() const { return transportState.load(); }

  // The reassembly, exposed so that tests and fuzzing can feed chunks without a socket.
  // Throws what the processer throws.
  void processBytes(const std::uint8_t* bytes, std::size_t offset, std::size_t limit);
  // One received datagram. A package may span datagrams, but datagrams can be lost: a datagram
  // that is exactly a sequence of whole packages starts afresh, dropping (with a warning) a
  // package still waiting for its continuation; any other datagram continues that package.
  // An empty datagram is ignored.
  void processDatagram(const std::uint8_t* bytes, std::size_t n);

 private:
  bool readHead(const std::uint8_t* bytes, std::size_t& offset, std::size_t limit);
  bool readBody(const std::uint8_t* bytes, std::size_t& offset, std::size_t limit);
  void receive();
  void onReceived(const asio::error_code& ec, std::size_t n);
  void writeNext();
  void fail(const char* what);
  bool packagePending() const;

  std::shared_ptr<NetSocket> socket;
  Processer messageProcesser;
  std::vector<std::uint8_t> stateBuffer;  // one receive's bytes
  std::atomic<TransportState> transportState{TransportState::readHead};
  std::uint8_t headBuffer[4] = {};
  std::vector<std::uint8_t> buffer;  // the package being assembled, head and body
  std::size_t bufferOffset = 0;
  std::size_t pkgLength = 0;

  // Guards the send queue: sends come from request threads, the heartbeat and the receive
  // thread; one package at a time is on the socket.
  std::mutex _lock;
  std::deque<std::shared_ptr<const std::vector<std::uint8_t>>> sendQueue;
  bool writing = false;
  std::atomic<bool> failed{false};
};

}  // namespace Quivel::DotNetClient
