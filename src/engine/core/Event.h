#pragma once
// An event with add and remove. Handlers run in the order they were added; one removed while
// the event is being raised does not run; removing an absent handler does nothing.
// A handler may be added with a key (any address that identifies it, e.g. a script function's
// identity), so that whoever only has the same function again can remove it by key.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  int Add(Handler handler, const void* key = nullptr) {
    int token = nextToken_++;
    entries_.push_back(std::make_shared<Entry>(Entry{token, key, std::move(handler)}));
    return token;
  }
  void Remove(int token) {
    Erase([&](const Entry& e) { return e.token == token; });
  }
  // Removes the most recently added handler with this key.
  void RemoveKey(const void* key) {
    if (key == nullptr) return;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if ((*it)->key == key) {
        (*it)->removed = true;
        entries_.erase(std::next(it).base());
        return;
      }
    }
  }
  void Clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  std::size_t size() const { return entries_.size(); }

  void Invoke(Args... args) const {
    auto snapshot = entries_;  // handlers may add or remove handlers
    for (auto& e : snapshot)
      if (!e->removed) e->handler(args...);
  }

 private:
  struct Entry {
    int token;
    const void* key;
    Handler handler;
    bool removed = false;
  };
  template <class Pred>
  void Erase(Pred pred) {
    for (auto& e : entries_)
      if (pred(*e)) e->removed = true;
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->removed; });
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  int nextToken_ = 1;
};

}  // namespace Engine
