#include "net/EventManager.h"

namespace Quivel::DotNetClient {

void EventManager::AddCallBack(std::uint32_t id, Callback callback) {
  if (id == 0 || !callback) return;
  std::lock_guard guard(lock);
  callBackMap[id] = std::move(callback);
}

void EventManager::InvokeCallBack(std::uint32_t id, const std::string& data) {
  Callback callback;
  {
    std::lock_guard guard(lock);
    auto it = callBackMap.find(id);
    if (it == callBackMap.end()) return;
    callback = it->second;
  }
  callback(data);
}

void EventManager::AddOnEvent(const std::string& eventName, Callback callback) {
  std::lock_guard guard(lock);
  eventMap[eventName].push_back(std::move(callback));
}

void EventManager::InvokeOnEvent(const std::string& route, const std::string& msg) {
  if (route.empty()) return;
  std::vector<Callback> handlers;
  {
    std::lock_guard guard(lock);
    auto it = eventMap.find(route);
    if (it == eventMap.end()) return;
    handlers = it->second;
  }
  for (auto& h : handlers)
    if (h) h(msg);
}

void EventManager::RemoveEvent(const std::string& eventName) {
  if (eventName.empty()) return;
  std::lock_guard guard(lock);
  eventMap.erase(eventName);
}

void EventManager::Dispose(bool) {
  std::lock_guard guard(lock);
  callBackMap.clear();
  eventMap.clear();
}

}  // namespace Quivel::DotNetClient
