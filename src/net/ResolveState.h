#pragma once
// One host-name lookup; filled by the lookup's completion on a pool thread and read by the
// frame-end check on the main thread.
#include <asio.hpp>

#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include "net/ResolveType.h"

namespace Quivel::DotNetClient {

class ResolveState {
 public:
  // Throws std::invalid_argument naming "hostName" for an empty or blank name.
  explicit ResolveState(std::string hostName) : _hostName(std::move(hostName)) {
    if (_hostName.find_first_not_of(" \t\r\n") == std::string::npos)
      throw std::invalid_argument("hostName");
  }

  const std::string& HostName() const { return _hostName; }

  ResolveType Result() const {
    std::lock_guard guard(lock);
    return result;
  }
  std::optional<asio::ip::address> IP() const {
    std::lock_guard guard(lock);
    return ip;
  }
  // Only a pending lookup takes an outcome; returns whether this one was taken.
  bool Finish(ResolveType outcome, std::optional<asio::ip::address> address = std::nullopt) {
    std::lock_guard guard(lock);
    if (result != ResolveType::Pending) return false;
    result = outcome;
    if (address) ip = address;
    return true;
  }

 private:
  const std::string _hostName;
  mutable std::mutex lock;
  ResolveType result = ResolveType::Pending;
  std::optional<asio::ip::address> ip;
};

}  // namespace Quivel::DotNetClient
