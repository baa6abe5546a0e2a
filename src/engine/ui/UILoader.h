#pragma once
// Shows a picture given by address or handed over directly. A package picture shown by
// address is in use while the loader shows it: the loader holds a reference on its texture
// object from SetURL until another address or Dispose.
#include <memory>
#include <string>

#include "engine/ui/UIObject.h"
#include "engine/ui/UITexture.h"

namespace Engine::UI {

class UILoader : public UIObject {
 public:
  const std::string& url() const { return url_; }
  void SetURL(std::string url);
  // The package picture's texture object when the address names one.
  const std::shared_ptr<UITexture>& image() const { return image_; }
  // The picture shown when one was set directly (its name; pixels do not matter headless).
  std::string texture;

  void Dispose() override;

 private:
  void LetGo();

  std::string url_;
  std::shared_ptr<UITexture> image_;
};

}  // namespace Engine::UI
