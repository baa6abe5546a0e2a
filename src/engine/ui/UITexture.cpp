#include "engine/ui/UITexture.h"

#include "engine/render/Texture.h"

namespace Engine::UI {

UITexture::UITexture(int width, int height) : width_(width), height_(height) {}

int UITexture::width() const { return native_ ? native_->width() : width_; }
int UITexture::height() const { return native_ ? native_->height() : height_; }

void UITexture::ReleaseRef() {
  if (refCount_ <= 0) return;
  if (--refCount_ == 0) onRelease.Invoke(*this);
}

Event<const UITexture::NativeTexture&>& UITexture::onCustomDestroy() {
  static auto& event = *new Event<const NativeTexture&>;
  return event;
}

void UITexture::Let(NativeTexture& texture, bool destroyResources) {
  if (!texture) return;
  // Cleared before the handlers run, so a handler that looks back sees it gone.
  NativeTexture gone = std::move(texture);
  texture = nullptr;
  if (destroyResources && destroyMethod == DestroyMethod::Custom) onCustomDestroy().Invoke(gone);
}

void UITexture::Reload(NativeTexture texture, NativeTexture alphaTexture) {
  if (native_ != texture && native_ != alphaTexture) Let(native_, true);
  if (alpha_ != texture && alpha_ != alphaTexture) Let(alpha_, true);
  native_ = std::move(texture);
  alpha_ = std::move(alphaTexture);
}

void UITexture::Unload(bool destroyResources) {
  Let(native_, destroyResources);
  Let(alpha_, destroyResources);
}

}  // namespace Engine::UI
