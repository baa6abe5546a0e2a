/*
 * Recycles list entries, taking the one pooled last first; a reused entry keeps whatever state it
 * had when it was handed back.
 */
#include "engine/ui/UIList.h"

#include <stdexcept>

#include "engine/ui/UIPackage.h"

namespace Engine::UI {

std::shared_ptr<UIObject> UIList::AddItemFromPool() {
  std::shared_ptr<UIObject> item;
  if (!pool_.empty()) {
    item = pool_.back();
    pool_.pop_back();
  } else {
    item = UIPackage::CreateObjectFromURL(defaultItem);
    if (!item) throw std::runtime_error("list \"" + name + "\" cannot make an entry of " + defaultItem);
  }
  AddChild(item);
  return item;
}

void UIList::RemoveChildrenToPool() {
  // Copied because RemoveChild shrinks the list being walked.
  auto entries = children();
  for (auto& e : entries) {
    RemoveChild(e);
    pool_.push_back(e);
  }
}

}  // namespace Engine::UI
