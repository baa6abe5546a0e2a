#pragma once
// The click markers for reuse: a last-in-first-out stack that makes a new marker (the item
// "ClickEffect" of the interface package "Common") when it is empty and that package is
// loaded. It never drops a marker.
#include <memory>
#include <stack>

#include "engine/ui/UIComponent.h"

class ClickEffectObjectPool {
 public:
  static constexpr const char* kPackage = "Common";
  static constexpr const char* kItem = "ClickEffect";

  std::stack<std::shared_ptr<Engine::UI::UIComponent>> pool;

  // The top of the stack, else a new marker, else none.
  std::shared_ptr<Engine::UI::UIComponent> Pop();
  void Push(std::shared_ptr<Engine::UI::UIComponent> marker);
};
