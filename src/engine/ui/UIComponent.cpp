/*
 * Maintains the tree of interface objects: parent links, conversion of points between an object's
 * space and stage pixels, and disposal. A component owns its children through shared pointers,
 * while the link back up is a raw pointer that AddChild and RemoveChild keep in step with the
 * list. When a branch joins or leaves the root, NotifyStage runs down it and tells the display
 * objects already made. Disposal detaches an object first and then goes on to its children.
 */
#include "engine/ui/UIComponent.h"

#include <algorithm>
#include <exception>

#include "engine/ui/DisplayObject.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITween.h"

namespace Engine::UI {

UIObject::~UIObject() {
  // A display object may outlive the object it showed (whoever took it keeps it).
  if (display_ && display_->owner() == this) display_->SetOwner(nullptr);
}

void UIObject::MakeFullScreen() { SetSize(UIRoot::Ins().width, UIRoot::Ins().height); }

DisplayObject* UIObject::displayObject() { return displayObjectShared().get(); }

std::shared_ptr<DisplayObject> UIObject::displayObjectShared() {
  if (disposed_) return nullptr;
  if (!display_) SetDisplayObject(std::make_shared<Container>());
  return display_;
}

void UIObject::SetDisplayObject(std::shared_ptr<DisplayObject> display) {
  // Clears the back link only if it still points here, since another object may have claimed the
  // display meanwhile.
  if (display_ && display_->owner() == this) display_->SetOwner(nullptr);
  display_ = std::move(display);
  if (display_) display_->SetOwner(this);
}

bool UIObject::onStage() const {
  const UIObject* o = this;
  while (o->parent_) o = o->parent_;
  return o == &UIRoot::Ins();
}

Vector2 UIObject::LocalToGlobal(Vector2 p) const {
  const UIObject* o = this;
  for (; o; o = o->parent_) {
    // Scale applies before the offset: x 10 with scaleX 2 takes a local 5 to 20 in the parent.
    p = Vector2(o->x + p.x * o->scaleX, o->y + p.y * o->scaleY);
    // Stops with o on the topmost object, which the root test below needs.
    if (!o->parent_) break;
  }
  if (o == &UIRoot::Ins()) p = p * UIRoot::Ins().scaleFactor;
  return p;
}

Vector2 UIObject::GlobalToLocal(Vector2 p) const {
  std::vector<const UIObject*> chain;
  for (const UIObject* o = this; o; o = o->parent_) chain.push_back(o);
  if (chain.back() == &UIRoot::Ins() && UIRoot::Ins().scaleFactor != 0) p = p / UIRoot::Ins().scaleFactor;
  // Undoes LocalToGlobal from the outermost object inwards; an axis with zero scale has no inverse
  // and yields 0.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const UIObject* o = *it;
    p = Vector2(o->scaleX != 0 ? (p.x - o->x) / o->scaleX : 0, o->scaleY != 0 ? (p.y - o->y) / o->scaleY : 0);
  }
  return p;
}

void UIObject::NotifyStage(bool added) {
  if (display_) display_->RaiseStage(added);
}

void UIObject::RemoveFromParent() {
  if (parent_) parent_->RemoveChild(shared_from_this());
}

void UIObject::Dispose() {
  if (disposed_) return;
  // Set before the steps below, so a nested Dispose returns at once and no new display object is
  // made.
  disposed_ = true;
  UITween::Kill(this);
  RemoveFromParent();
  if (display_) display_->Dispose();
}

void UIComponent::AddChild(const std::shared_ptr<UIObject>& child) {
  if (!child || child.get() == this) return;
  // Adding a child that is already here therefore moves it to the end of the list.
  child->RemoveFromParent();
  child->parent_ = this;
  children_.push_back(child);
  if (onStage()) child->NotifyStage(true);
}

void UIComponent::RemoveChild(const std::shared_ptr<UIObject>& child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  const bool wasOnStage = onStage();
  // Keeps the child alive past the erase, even if the list held the last reference.
  auto keep = *it;
  keep->parent_ = nullptr;
  children_.erase(it);
  if (wasOnStage) keep->NotifyStage(false);
}

void UIComponent::NotifyStage(bool added) {
  UIObject::NotifyStage(added);
  // Walks a copy, so handlers may add or remove children meanwhile.
  for (const auto& c : std::vector<std::shared_ptr<UIObject>>(children_)) c->NotifyStage(added);
}

void UIComponent::ForEachChild(bool remove, bool dispose) {
  std::exception_ptr firstError;
  // A copy is needed because both RemoveChild and a child's own Dispose take entries out of
  // children_.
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
