#pragma once
// A list of entries made from one package item. Entries handed back go to a pool and are
// reused before new ones are made.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UIComponent.h"

namespace Engine::UI {

class UIList : public UIComponent {
 public:
  // The package item entries are made from.
  std::string defaultItem;

  // An entry from the pool (or a new one), added at the end of the list.
  std::shared_ptr<UIObject> AddItemFromPool();
  // Every entry goes back to the pool.
  void RemoveChildrenToPool();
  int poolSize() const { return static_cast<int>(pool_.size()); }

 private:
  std::vector<std::shared_ptr<UIObject>> pool_;
};

}  // namespace Engine::UI
