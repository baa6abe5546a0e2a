#include "engine/ui/UIComponent.h"

#include <algorithm>

#include "engine/ui/UIRoot.h"

namespace Engine::UI {

void UIObject::MakeFullScreen() { SetSize(UIRoot::Ins().width, UIRoot::Ins().height); }

void UIObject::RemoveFromParent() {
  if (parent_) parent_->RemoveChild(shared_from_this());
}

void UIObject::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  RemoveFromParent();
}

void UIComponent::AddChild(const std::shared_ptr<UIObject>& child) {
  if (!child || child.get() == this) return;
  child->RemoveFromParent();
  child->parent_ = this;
  children_.push_back(child);
}

void UIComponent::RemoveChild(const std::shared_ptr<UIObject>& child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  (*it)->parent_ = nullptr;
  children_.erase(it);
}

std::shared_ptr<UIObject> UIComponent::GetChild(const std::string& name) const {
  for (const auto& c : children_)
    if (c->name == name) return c;
  return nullptr;
}

std::shared_ptr<UIController> UIComponent::GetController(const std::string& name) const {
  for (const auto& c : controllers_)
    if (c->name == name) return c;
  return nullptr;
}

void UIComponent::Dispose() {
  if (isDisposed()) return;
  auto children = children_;
  for (auto& c : children) c->Dispose();
  UIObject::Dispose();
}

}  // namespace Engine::UI
