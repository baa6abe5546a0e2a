/*
 * Implements one socket class over TCP or UDP, picked in Create, with every operation dispatched
 * to a strand made for that socket. The asio socket is built on the same strand, so completions
 * run there too. Connect, receive and send each carry a shared pointer to the socket into their
 * completion handler, so it outlives a caller that drops it.
 */
#include "net/NetSocket.h"

#include "net/NetIo.h"

namespace Quivel::DotNetClient {
namespace {

template <class Protocol>
class BasicNetSocket final : public NetSocket {
 public:
  BasicNetSocket(Kind kind, Strand strand, const asio::ip::address& address)
      : NetSocket(kind, strand,
                  kind == Kind::Stream ? kStreamReceive : kMaxDatagram),
        socket_(strand) {
    // This open throws on failure, so Create can throw and its caller has to catch.
    socket_.open(address.is_v6() ? Protocol::v6() : Protocol::v4());
  }

  void AsyncConnect(const asio::ip::address& address, std::uint16_t port,
                    ConnectHandler handler) override {
    auto self = shared_from_this();
    asio::dispatch(strand(), [this, self, address, port, handler = std::move(handler)]() mutable {
      socket_.async_connect(typename Protocol::endpoint(address, port),
                            [self, handler = std::move(handler)](const asio::error_code& ec) {
                              handler(ec);
                            });
    });
  }

  // The self capture keeps the socket alive but not the buffer: data must stay valid until the
  // handler runs.
  void AsyncReceive(std::uint8_t* data, std::size_t size, IoHandler handler) override {
    auto self = shared_from_this();
    asio::dispatch(strand(), [this, self, data, size, handler = std::move(handler)]() mutable {
      socket_.async_receive(asio::buffer(data, size),
                            [self, handler = std::move(handler)](const asio::error_code& ec,
                                                                 std::size_t n) { handler(ec, n); });
    });
  }

  void AsyncSend(std::shared_ptr<const std::vector<std::uint8_t>> data,
                 IoHandler handler) override {
    auto self = shared_from_this();
    asio::dispatch(strand(), [this, self, data, handler = std::move(handler)]() mutable {
      // Holding data in the completion keeps the bytes in place until asio has finished with them.
      auto done = [self, data, handler = std::move(handler)](const asio::error_code& ec,
                                                              std::size_t n) { handler(ec, n); };
      // One send on a stream may take only part of the buffer, so async_write repeats until all is
      // written.
      if constexpr (std::is_same_v<Protocol, asio::ip::tcp>) {
        asio::async_write(socket_, asio::buffer(*data), std::move(done));
      } else {
        socket_.async_send(asio::buffer(*data), std::move(done));
      }
    });
  }

 protected:
  void CloseOnStrand() override {
    asio::error_code ignored;
    // Shutdown reports an error on a socket that is not connected; it is ignored so that close
    // still runs and ends pending operations.
    socket_.shutdown(asio::socket_base::shutdown_both, ignored);
    socket_.close(ignored);
  }

 private:
  typename Protocol::socket socket_;
};

}  // namespace

std::shared_ptr<NetSocket> NetSocket::Create(Kind kind, const asio::ip::address& address) {
  Strand strand = asio::make_strand(NetIo::Context());
  if (kind == Kind::Stream)
    return std::make_shared<BasicNetSocket<asio::ip::tcp>>(kind, strand, address);
  return std::make_shared<BasicNetSocket<asio::ip::udp>>(kind, strand, address);
}

void NetSocket::Close() {
  auto self = shared_from_this();
  asio::dispatch(strand_, [self] { self->CloseOnStrand(); });
}

}  // namespace Quivel::DotNetClient
