#pragma once
// Base of every interface object: a named, sized box in a parent component. Headless, the
// toolkit keeps what was asked (texts, pages, values, visibility) so tests can read it back.
#include <memory>
#include <string>

namespace Engine::UI {

class UIComponent;

class UIObject : public std::enable_shared_from_this<UIObject> {
 public:
  virtual ~UIObject() = default;

  std::string name;
  // The package item it was made from ("ui://Package/Item"), empty for plain parts.
  std::string resourceURL;
  bool visible = true;
  float x = 0, y = 0, width = 0, height = 0;

  UIComponent* parent() const { return parent_; }
  void SetSize(float w, float h) {
    width = w;
    height = h;
  }
  // Takes the size of the interface root.
  void MakeFullScreen();
  void RemoveFromParent();
  bool isDisposed() const { return disposed_; }
  virtual void Dispose();

 private:
  friend class UIComponent;
  UIComponent* parent_ = nullptr;
  bool disposed_ = false;
};

// A text line.
class UITextField : public UIObject {
 public:
  std::string text;
};

}  // namespace Engine::UI
