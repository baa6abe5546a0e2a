#pragma once
// The update hub: the ordered list of per-frame handlers that the game manager calls once a
// frame. The list is immutable once published; add and remove publish a new list with a
// compare-and-swap retry, so a pass never copies it and never sees it change under its feet.
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "core/OnUpdateHandler.h"

class UpdateHub {
 public:
  UpdateHub();

  // Appends the handler; a handler with no callback is ignored.
  void Add(OnUpdateHandler handler);
  // Removes the last subscription equal to the handler; an absent one changes nothing.
  void Remove(const OnUpdateHandler& handler);
  // Drops every handler.
  void Clear();

  bool Empty() const;
  std::size_t Count() const;

  // Calls every handler in the order of subscription with the list as it was when the pass
  // began. An exception ends the pass and reaches the caller.
  void Invoke(float dt) const;

 private:
  using List = std::vector<OnUpdateHandler>;
  std::shared_ptr<const List> Load() const;
  template <class Edit>
  void Publish(Edit edit);

  std::atomic<std::shared_ptr<const List>> list_;
};
