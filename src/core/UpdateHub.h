#pragma once
// The update hub: the ordered list of per-frame handlers that the game manager calls once a
// frame. A pass works on the list as it was when it began; edits made meanwhile go to a copy
// that the next pass sees (made once per pass that sees edits, not once per edit). Outside a
// pass, adding and removing cost the same whatever the number of handlers: removal finds the
// last equal subscription through an index and leaves a gap that is closed up later.
#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "core/OnUpdateHandler.h"

class UpdateHub {
 public:
  UpdateHub();
  ~UpdateHub();

  // Appends the handler; a handler with no callback is ignored.
  void Add(OnUpdateHandler handler);
  // Removes the last subscription equal to the handler; an absent one changes nothing.
  void Remove(const OnUpdateHandler& handler);
  // Drops every handler.
  void Clear();

  bool Empty() const;
  std::size_t Count() const;
  // Who the subscribed handlers stand for, in the order they are called.
  std::vector<OnUpdateHandler::Identity> Order() const;

  // Calls every handler in the order of subscription with the list as it was when the pass
  // began. An exception ends the pass and reaches the caller. Calls into scripts made by the
  // handlers share one entry into their environment for the whole pass.
  void Invoke(float dt) const;

 private:
  struct IdentityHash {
    std::size_t operator()(const OnUpdateHandler::Identity& id) const noexcept;
  };
  // The handlers in order, with gaps where handlers were removed, and for each identity the
  // places of its subscriptions, oldest first.
  struct List {
    std::vector<OnUpdateHandler> slots;  // a gap is an empty handler
    std::unordered_map<OnUpdateHandler::Identity, std::vector<std::size_t>, IdentityHash> places;
    std::size_t live = 0;
    void Compact();
  };
  // The list to edit: a copy when a pass still walks the current one.
  List& Editable();

  mutable std::mutex mutex_;
  std::shared_ptr<List> list_;
  mutable int walkers_ = 0;  // passes walking the current list
};
