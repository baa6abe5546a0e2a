#include "engine/ui/UIComponent.h"

#include <algorithm>
#include <exception>

#include "engine/ui/UIRoot.h"
#include "engine/ui/UITween.h"

namespace Engine::UI {

void UIObject::MakeFullScreen() { SetSize(UIRoot::Ins().width, UIRoot::Ins().height); }

void UIObject::RemoveFromParent() {
  if (parent_) parent_->RemoveChild(shared_from_this());
}

void UIObject::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  UITween::Kill(this);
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

void UIComponent::ForEachChild(bool remove, bool dispose) {
  std::exception_ptr firstError;
  auto children = children_;
  for (auto& c : children) {
    if (remove) RemoveChild(c);
    if (!dispose) continue;
    try {
      c->Dispose();
    } catch (...) {
      if (!firstError) firstError = std::current_exception();
    }
  }
  if (firstError) std::rethrow_exception(firstError);
}

void UIComponent::RemoveChildren(bool dispose) { ForEachChild(true, dispose); }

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

UITransition& UIComponent::AddTransition(std::string name, std::vector<UITransitionItem> items) {
  transitions_.push_back(std::make_unique<UITransition>(*this, std::move(name), std::move(items)));
  return *transitions_.back();
}

UITransition* UIComponent::GetTransition(const std::string& name) const {
  for (const auto& t : transitions_)
    if (t->name == name) return t.get();
  return nullptr;
}

void UIComponent::Dispose() {
  if (isDisposed()) return;
  for (auto& t : transitions_) t->Stop(false);
  UIObject::Dispose();
  ForEachChild(false, true);
}

}  // namespace Engine::UI
