#pragma once
// Base of every interface object: a named, sized box in a parent component, placed at (x, y)
// in its parent's space (interface units, Y down) and scaled by (scaleX, scaleY) about its
// top-left corner. Headless, the toolkit keeps what was asked (texts, pages, values,
// visibility) so tests can read it back.
//
// An object is on the stage while its chain of parents reaches the root; its display object
// (and everything under it) hears when that changes. Global points are the stage's: screen
// pixels, Y down (the root's space times its scale factor).
#include <memory>
#include <string>

#include "engine/math/Vector2.h"

namespace Engine::UI {

class UIComponent;
class DisplayObject;

class UIObject : public std::enable_shared_from_this<UIObject> {
 public:
  UIObject() = default;
  UIObject(const UIObject&) = delete;
  UIObject& operator=(const UIObject&) = delete;
  virtual ~UIObject();

  std::string name;
  // The package item it was made from ("ui://Package/Item"), empty for plain parts.
  std::string resourceURL;
  bool visible = true;
  float x = 0, y = 0, width = 0, height = 0;
  float scaleX = 1, scaleY = 1;
  // False: touches pass through it to what lies below.
  bool touchable = true;

  UIComponent* parent() const { return parent_; }
  void SetSize(float w, float h) {
    width = w;
    height = h;
  }
  void SetXY(float px, float py) {
    x = px;
    y = py;
  }
  void SetScale(float sx, float sy) {
    scaleX = sx;
    scaleY = sy;
  }
  // Takes the size of the interface root.
  void MakeFullScreen();
  void RemoveFromParent();

  // Its display object: a container unless its kind shows something of its own; none once
  // the object is disposed.
  DisplayObject* displayObject();
  std::shared_ptr<DisplayObject> displayObjectShared();
  bool onStage() const;
  Vector2 LocalToGlobal(Vector2 point) const;
  Vector2 GlobalToLocal(Vector2 point) const;

  bool isDisposed() const { return disposed_; }
  virtual void Dispose();

 protected:
  // Kinds with a display object of their own set it when they are made.
  void SetDisplayObject(std::shared_ptr<DisplayObject> display);
  // Its stage state changed: its display object, and those of everything under it, hear it.
  virtual void NotifyStage(bool added);

 private:
  friend class UIComponent;
  UIComponent* parent_ = nullptr;
  std::shared_ptr<DisplayObject> display_;
  bool disposed_ = false;
};

// A text line.
class UITextField : public UIObject {
 public:
  std::string text;
};

}  // namespace Engine::UI
