#pragma once
// An interface object that shows a picture: its display object is an Image. In a package
// description its kind is "image", with "src" naming a package picture ("ui://Pkg/pic") and,
// for nine-grid scaling, "scale9" [x, y, width, height] in the picture's pixels.
#include <memory>

#include "engine/ui/DisplayObject.h"
#include "engine/ui/UIObject.h"

namespace Engine::UI {

class UIImage : public UIObject {
 public:
  UIImage();
  Image& image() { return *image_; }
  const std::shared_ptr<Image>& imageShared() const { return image_; }

 private:
  std::shared_ptr<Image> image_;
};

// An interface object that holds a display object made elsewhere (its native object). In a
// package description its kind is "graph".
class UIGraph : public UIObject {
 public:
  ~UIGraph() override;
  // Replaces the native object; the old one leaves the stage when the graph is on it, the new
  // one joins it.
  void SetNativeObject(std::shared_ptr<DisplayObject> native);
  const std::shared_ptr<DisplayObject>& nativeObject() const { return native_; }
  void Dispose() override;

 protected:
  void NotifyStage(bool added) override;

 private:
  std::shared_ptr<DisplayObject> native_;
};

}  // namespace Engine::UI
