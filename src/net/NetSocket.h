#pragma once
// A connected stream (TCP) or datagram (UDP) socket. Every operation runs on the socket's
// strand, so the receive side, the sends and the final close never race on the socket.
#include <asio.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Quivel::DotNetClient {

class NetSocket : public std::enable_shared_from_this<NetSocket> {
 public:
  using Strand = asio::strand<asio::io_context::executor_type>;
  using IoHandler = std::function<void(const asio::error_code&, std::size_t)>;
  using ConnectHandler = std::function<void(const asio::error_code&)>;

  // Largest datagram the platform can deliver; a datagram socket receives into a buffer one
  // byte larger, so a datagram that fills it was cut short.
  static constexpr std::size_t kMaxDatagram = 65536;
  static constexpr std::size_t kStreamReceive = 1024;

  enum class Kind { Stream, Datagram };

  // Opens a socket of the address's family.
  static std::shared_ptr<NetSocket> Create(Kind kind, const asio::ip::address& address);

  virtual ~NetSocket() = default;
  Kind kind() const { return kind_; }
  Strand& strand() { return strand_; }
  // Bytes one receive asks for; the datagram limit may be lowered (tests use it).
  std::size_t receiveSize() const { return receiveSize_; }
  void setReceiveSize(std::size_t n) { receiveSize_ = n; }

  virtual void AsyncConnect(const asio::ip::address& address, std::uint16_t port,
                            ConnectHandler handler) = 0;
  virtual void AsyncReceive(std::uint8_t* data, std::size_t size, IoHandler handler) = 0;
  // The whole buffer: written completely on a stream, as one datagram otherwise.
  virtual void AsyncSend(std::shared_ptr<const std::vector<std::uint8_t>> data,
                         IoHandler handler) = 0;
  // Shuts down both directions and closes; errors are ignored. Safe from any thread.
  void Close();

 protected:
  NetSocket(Kind kind, Strand strand, std::size_t receiveSize)
      : kind_(kind), strand_(std::move(strand)), receiveSize_(receiveSize) {}
  virtual void CloseOnStrand() = 0;

 private:
  Kind kind_;
  Strand strand_;
  std::size_t receiveSize_;
};

}  // namespace Quivel::DotNetClient
