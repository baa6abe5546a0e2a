#pragma once
// Maps replies to the callbacks waiting for their request id and pushes to the handlers of
// their route. Registration (main thread, request threads) and dispatch (receive thread) meet
// under one lock; callbacks run from a copy, after the lock is released.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quivel::DotNetClient {

class EventManager {
 public:
  using Callback = std::function<void(const std::string&)>;

  virtual ~EventManager() { Dispose(false); }

  // Ignored for id 0 or an empty callback; replaces an earlier registration of the same id.
  void AddCallBack(std::uint32_t id, Callback callback);
  // The registration stays: a second reply with the same id calls it again.
  void InvokeCallBack(std::uint32_t id, const std::string& data);
  void AddOnEvent(const std::string& eventName, Callback callback);
  void InvokeOnEvent(const std::string& route, const std::string& msg);
  void RemoveEvent(const std::string& eventName);
  virtual void Dispose() { Dispose(true); }

 protected:
  void Dispose(bool disposing);

 private:
  std::mutex lock;
  std::unordered_map<std::uint32_t, Callback> callBackMap;
  std::unordered_map<std::string, std::vector<Callback>> eventMap;
};

}  // namespace Quivel::DotNetClient
