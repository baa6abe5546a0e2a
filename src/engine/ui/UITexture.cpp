/*
 * Wraps a main and an alpha engine texture, or a part of another texture object that borrows its
 * root's. Reload, Unload and Dispose give textures up through Let, which decides whether the
 * custom-destroy handlers hear of it. Users are counted separately: the count reaching 0 only
 * raises onRelease and unloads nothing here.
 */
#include "engine/ui/UITexture.h"

#include "engine/render/Texture.h"

namespace Engine::UI {

UITexture::UITexture(int width, int height) : width_(width), height_(height) {}

UITexture::UITexture(NativeTexture texture)
    : width_(texture ? texture->width() : 0), height_(texture ? texture->height() : 0), native_(std::move(texture)) {}

UITexture::UITexture(std::shared_ptr<UITexture> root, Rect uv, bool isRotated)
    : width_(0), height_(0), root_(std::move(root)) {
  uvRect = uv;
  rotated = isRotated;
  if (root_) {
    // The entry's pixels in the atlas; a turned entry stands with its sides swapped.
    const int across = static_cast<int>(static_cast<float>(root_->width()) * uv.width + 0.5f);
    const int up = static_cast<int>(static_cast<float>(root_->height()) * uv.height + 0.5f);
    // A 0.25 x 0.25 part of a 1024 x 512 root covers 256 x 128 pixels; rotated, it reports 128 x
    // 256.
    width_ = isRotated ? up : across;
    height_ = isRotated ? across : up;
  }
}

// A part keeps the size worked out at construction, even if its root later loads a texture of
// another size.
int UITexture::width() const { return !root_ && native_ ? native_->width() : width_; }
int UITexture::height() const { return !root_ && native_ ? native_->height() : height_; }

Vector2 UITexture::originalSize() const {
  return originalSize_ ? *originalSize_ : Vector2(static_cast<float>(width()), static_cast<float>(height()));
}

void UITexture::Dispose() {
  if (disposed_) return;
  // Set before unloading, so a handler that calls Dispose again returns at once.
  disposed_ = true;
  Unload(true);
}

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
  // A texture that comes back in either slot is not let go, so its owner gets no destroy
  // notification for one still in use.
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
