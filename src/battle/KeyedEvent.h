#pragma once
// An event whose handlers are added under a key (who they belong to): removing by key takes
// off the handler added last with it, so a subscriber can keep exactly one subscription.
// Raising works on a copy, so handlers may add or remove handlers meanwhile.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class KeyedEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void Add(const void* key, Handler handler) { handlers_.emplace_back(key, std::move(handler)); }
  void Remove(const void* key) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
      if (it->first == key) {
        handlers_.erase(std::next(it).base());
        return;
      }
  }
  void Raise(Args... args) const {
    const auto handlers = handlers_;
    for (const auto& entry : handlers) entry.second(args...);
  }
  // Raises, then drops every handler (those added meanwhile too).
  void RaiseAndClear(Args... args) {
    auto handlers = std::move(handlers_);
    handlers_.clear();
    for (const auto& entry : handlers) entry.second(args...);
    handlers_.clear();
  }
  std::size_t size() const { return handlers_.size(); }
  bool empty() const { return handlers_.empty(); }

 private:
  std::vector<std::pair<const void*, Handler>> handlers_;
};
