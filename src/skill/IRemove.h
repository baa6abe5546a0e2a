#pragma once
// A unit that tells whoever targets it when scripts take it off the field (its Remove, before
// it goes back to its pool); disabling it does not. Handlers are added with a key (who they
// belong to), so a subscriber can take its handler off before adding it again and so keep one
// subscription.
#include <functional>

class IRemove {
 public:
  using Handler = std::function<void()>;

  virtual ~IRemove() = default;
  virtual void add_OnRemove(Handler handler, const void* key) = 0;
  // Takes off the handler added last with this key; nothing when there is none.
  virtual void remove_OnRemove(const void* key) = 0;
};
