#pragma once
// The pool threads of the game-server connection: one asio context run by a few threads.
// Socket completions, connect attempts, sends and heartbeat ticks all run here.
#include <asio.hpp>

#include <functional>

namespace Quivel::DotNetClient {

class NetIo {
 public:
  NetIo() = delete;

  // The shared context; its threads start on first use and run until the process ends.
  static asio::io_context& Context();
  // Runs fn on a pool thread.
  static void Post(std::function<void()> fn);
};

}  // namespace Quivel::DotNetClient
