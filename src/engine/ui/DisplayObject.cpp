/*
 * Gives interface objects their place on the stage: size, coordinate conversion, stage events and
 * a scene object made on demand. Size and coordinates come from the owner unless set here, and an
 * Image falls back to its texture. After Dispose no events are raised and no scene object is made.
 */
#include "engine/ui/DisplayObject.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UITexture.h"

namespace Engine::UI {

// Covers an object released without Dispose; after Dispose the ref is empty and nothing is
// destroyed twice.
DisplayObject::~DisplayObject() {
  if (auto* go = gameObject_.get()) Object::Destroy(go);
}

bool DisplayObject::onStage() const { return owner_ && owner_->onStage(); }

float DisplayObject::width() const { return size_ ? size_->x : (owner_ ? owner_->width : 0); }
float DisplayObject::height() const { return size_ ? size_->y : (owner_ ? owner_->height : 0); }
void DisplayObject::SetSize(float w, float h) { size_ = Vector2(w, h); }

Vector2 DisplayObject::LocalToGlobal(Vector2 point) const { return owner_ ? owner_->LocalToGlobal(point) : point; }
Vector2 DisplayObject::GlobalToLocal(Vector2 point) const { return owner_ ? owner_->GlobalToLocal(point) : point; }

Rect DisplayObject::TransformRect(const Rect& rect, const DisplayObject* targetSpace) const {
  const Vector2 corners[] = {{rect.xMin(), rect.yMin()}, {rect.xMax(), rect.yMin()}, {rect.xMax(), rect.yMax()},
                             {rect.xMin(), rect.yMax()}};
  // The first corner replaces these zeros, so a box spanning 10 to 30 does not stretch to 0. All
  // four corners count because a rotation can make any of them the outermost.
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  for (int i = 0; i < 4; ++i) {
    Vector2 p = LocalToGlobal(corners[i]);
    // The stage is the common space between the two objects.
    if (targetSpace) p = targetSpace->GlobalToLocal(p);
    xMin = i == 0 ? p.x : std::min(xMin, p.x);
    yMin = i == 0 ? p.y : std::min(yMin, p.y);
    xMax = i == 0 ? p.x : std::max(xMax, p.x);
    yMax = i == 0 ? p.y : std::max(yMax, p.y);
  }
  return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

void DisplayObject::RaiseStage(bool added) {
  if (disposed_) return;
  EventContext context{this, added ? "onAddedToStage" : "onRemovedFromStage"};
  auto keep = weak_from_this().lock();  // a handler may let go of the last other owner
  (added ? onAddedToStage : onRemovedFromStage).Invoke(context);
}

// The name is taken only at creation. If the scene object was destroyed elsewhere, the next call
// makes a new one.
GameObject* DisplayObject::gameObject() {
  if (disposed_) return nullptr;
  if (auto* go = gameObject_.get()) return go;
  auto* go = GameObject::Create(!name.empty() ? name : (owner_ ? owner_->name : "DisplayObject"));
  Object::DontDestroyOnLoad(go);
  gameObject_ = go;
  return go;
}

void DisplayObject::Dispose() {
  if (disposed_) return;
  // Set first, so a nested Dispose returns at once and gameObject() cannot make a new scene
  // object.
  disposed_ = true;
  if (auto* go = gameObject_.get()) Object::Destroy(go);
  gameObject_.reset();
  onAddedToStage.Clear();
  onRemovedFromStage.Clear();
}

std::string Image::shader() const {
  return material && material->shader() ? material->shader()->name() : std::string(kDefaultShader);
}

float Image::width() const {
  // The texture counts only without an owner: a 64-pixel texture gives 64, but an owner of width 0
  // gives 0.
  if (size_ || owner() || !texture_) return DisplayObject::width();
  return static_cast<float>(texture_->width());
}

float Image::height() const {
  if (size_ || owner() || !texture_) return DisplayObject::height();
  return static_cast<float>(texture_->height());
}

}  // namespace Engine::UI
