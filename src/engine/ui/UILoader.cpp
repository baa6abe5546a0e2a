#include "engine/ui/UILoader.h"

#include "engine/ui/UIPackage.h"

namespace Engine::UI {

void UILoader::SetURL(std::string url) {
  if (url == url_ && image_) return;
  // Take the new picture before letting go of the old: the same texture object must not
  // see its count touch 0 on the way.
  std::shared_ptr<UITexture> next;
  if (auto item = UIPackage::GetItemByURL(url); item && item->isTexture()) {
    next = UIPackage::GetByName(item->packageName)->GetItemAsset(item);
    if (next) next->AddRef();
  }
  LetGo();
  url_ = std::move(url);
  image_ = std::move(next);
}

void UILoader::LetGo() {
  auto previous = std::move(image_);
  image_ = nullptr;
  if (previous) previous->ReleaseRef();
}

void UILoader::Dispose() {
  if (isDisposed()) return;
  UIObject::Dispose();
  LetGo();
}

}  // namespace Engine::UI
