/*
 * Turns a socket's received chunks back into length-prefixed packages and writes outgoing ones one
 * at a time. Each receive completion feeds processBytes or processDatagram, which alternate
 * readHead and readBody until the chunk is used up; only then is the next receive armed, so one
 * buffer serves them all. A partial package waits in headBuffer or buffer between chunks. Sending
 * has its own queue under _lock, and close() ends both directions through the shared
 * transportState.
 */
#include "net/Transporter.h"

#include <cstring>
#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "net/PackageProtocol.h"

namespace Quivel::DotNetClient {

Transporter::Transporter(std::shared_ptr<NetSocket> socket_, Processer processer)
    : socket(std::move(socket_)), messageProcesser(std::move(processer)) {
  stateBuffer.resize(socket ? socket->receiveSize() : NetSocket::kStreamReceive);
}

void Transporter::start() { receive(); }

void Transporter::receive() {
  // The captured self keeps this object, and with it stateBuffer, alive until the receive
  // completes.
  auto self = shared_from_this();
  socket->AsyncReceive(stateBuffer.data(), stateBuffer.size(),
                       [self](const asio::error_code& ec, std::size_t n) { self->onReceived(ec, n); });
}

void Transporter::onReceived(const asio::error_code& ec, std::size_t n) {
  if (transportState == TransportState::closed) return;
  const bool datagram = socket->kind() == NetSocket::Kind::Datagram;
  if (datagram && !ec && n == 0) {
    receive();  // an empty datagram says nothing about the connection
    return;
  }
  // The end of a stream goes to onDisconnect, not onError. Zero bytes mean the end only on a
  // stream, since empty datagrams were handled above.
  if (ec == asio::error::eof || (!ec && n == 0)) {
    if (onDisconnect) onDisconnect();
    return;
  }
  if (ec) {
    // An aborted receive is not logged as an error, but it is still reported through fail.
    if (ec != asio::error::operation_aborted)
      Engine::Log::Error("game-server receive failed: " + ec.message());
    fail(nullptr);
    return;
  }
  // A datagram that fills the buffer cannot be told from one that was cut to fit, so it is refused
  // rather than parsed.
  if (datagram && n >= stateBuffer.size()) {
    fail("game-server datagram larger than the receive buffer");
    return;
  }
  try {
    if (datagram) processDatagram(stateBuffer.data(), n);
    else processBytes(stateBuffer.data(), 0, n);
  } catch (const std::exception& e) {
    fail((std::string("game-server data rejected: ") + e.what()).c_str());
    return;
  }
  if (transportState != TransportState::closed) receive();
}

// Receive and send completions can both end here; the exchange lets only the first reach a
// callback, while a given text is logged each time. onDisconnect stands in when onError is not
// set.
void Transporter::fail(const char* what) {
  if (what) Engine::Log::Error(what);
  if (failed.exchange(true)) return;  // one report per connection
  if (onError) onError();
  else if (onDisconnect) onDisconnect();
}

void Transporter::processBytes(const std::uint8_t* bytes, std::size_t offset, std::size_t limit) {
  // Iterative rather than recursive: one datagram may hold thousands of small packages.
  for (;;) {
    switch (transportState.load()) {
      case TransportState::readHead:
        if (!readHead(bytes, offset, limit)) return;
        break;
      case TransportState::readBody:
        if (!readBody(bytes, offset, limit)) return;
        break;
      case TransportState::closed:
        return;
    }
  }
}

// In readHead bufferOffset counts the head bytes saved so far, so a single byte already makes a
// package pending; in readBody it starts at 4.
bool Transporter::packagePending() const {
  const TransportState state = transportState.load();
  return state == TransportState::readBody || (state == TransportState::readHead && bufferOffset > 0);
}

void Transporter::processDatagram(const std::uint8_t* bytes, std::size_t n) {
  if (n == 0) return;
  if (packagePending() && PackageProtocol::isWholePackages(std::span(bytes, n))) {
    Engine::Log::Warning("game-server datagram: dropped an incomplete package whose continuation was lost (" +
                         std::to_string(bufferOffset) + " of " +
                         std::to_string(transportState == TransportState::readBody ? pkgLength + 4 : 4) +
                         " bytes)");
    buffer.clear();
    bufferOffset = 0;
    pkgLength = 0;
    // Only readBody is turned back to readHead; a plain store could overwrite a closed that
    // close() has just set.
    TransportState expected = TransportState::readBody;
    transportState.compare_exchange_strong(expected, TransportState::readHead);
  }
  processBytes(bytes, 0, n);
}

// Completes the four-byte head, which may be spread over several chunks. The body length is in
// bytes 1 to 3, high byte first: 0, 1, 4 gives 260, so buffer gets 264 bytes with the head copied
// to its front.
bool Transporter::readHead(const std::uint8_t* bytes, std::size_t& offset, std::size_t limit) {
  const std::size_t available = limit - offset;
  const std::size_t needed = 4 - bufferOffset;
  if (available < needed) {
    std::memcpy(headBuffer + bufferOffset, bytes + offset, available);
    bufferOffset += available;
    return false;
  }
  std::memcpy(headBuffer + bufferOffset, bytes + offset, needed);
  offset += needed;
  pkgLength = headBuffer[1] * 65536u + headBuffer[2] * 256u + headBuffer[3];
  buffer.assign(4 + pkgLength, 0);
  std::memcpy(buffer.data(), headBuffer, 4);
  bufferOffset = 4;
  transportState = TransportState::readBody;
  // An empty body is complete as soon as its head is, even at the end of a chunk.
  return true;
}

// bufferOffset counts head and body together: with pkgLength 260 and 100 bytes held, 164 are
// needed. A shorter chunk is stored and false asks for more; after a whole package, true means
// that bytes are left for another head.
bool Transporter::readBody(const std::uint8_t* bytes, std::size_t& offset, std::size_t limit) {
  const std::size_t needed = pkgLength + 4 - bufferOffset;
  const std::size_t end = offset + needed;
  if (end > limit) {
    std::memcpy(buffer.data() + bufferOffset, bytes + offset, limit - offset);
    bufferOffset += limit - offset;
    return false;
  }
  if (needed > 0) std::memcpy(buffer.data() + bufferOffset, bytes + offset, needed);
  offset = end;
  bufferOffset = 0;
  pkgLength = 0;
  // Reset before handing over, so a processer that throws leaves the framing consistent.
  TransportState expected = TransportState::readBody;
  transportState.compare_exchange_strong(expected, TransportState::readHead);
  messageProcesser(std::move(buffer));
  buffer.clear();
  return end < limit;
}

// The package being written stays at the front of sendQueue until its completion pops it. While
// writing is true, a send only queues, so two packages never overlap on the socket.
void Transporter::send(std::vector<std::uint8_t> bytes) {
  if (transportState == TransportState::closed) return;
  auto data = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  std::lock_guard lock(_lock);
  sendQueue.push_back(std::move(data));
  if (!writing) {
    writing = true;
    writeNext();
  }
}

// Called with _lock held.
void Transporter::writeNext() {
  auto data = sendQueue.front();
  auto self = shared_from_this();
  socket->AsyncSend(data, [self](const asio::error_code& ec, std::size_t) {
    if (self->transportState == TransportState::closed) return;
    // A failed package is not popped and writing stays true, so nothing queued behind it is sent.
    if (ec) {
      Engine::Log::Error("game-server send failed: " + ec.message());
      self->fail(nullptr);
      return;
    }
    std::lock_guard lock(self->_lock);
    // close() empties the queue under the lock; the state is set before it does.
    if (self->transportState == TransportState::closed || self->sendQueue.empty()) return;
    self->sendQueue.pop_front();
    if (self->sendQueue.empty()) self->writing = false;
    else self->writeNext();
  });
}

// Completions that arrive later see closed and return without a callback. Unsent packages are
// dropped; the socket itself is not touched here.
void Transporter::close() {
  transportState = TransportState::closed;
  std::lock_guard lock(_lock);
  sendQueue.clear();
}

}  // namespace Quivel::DotNetClient
