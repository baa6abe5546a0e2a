#pragma once
// The toolkit's texture object: what package pictures are drawn from. It wraps the engine
// texture (and, for packages built with a separate alpha picture, the alpha texture), counts
// the interface objects that use it, and tells its owner when the last one lets go, so the
// owner can unload it. Main thread only.
#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine {
class Texture;
}

namespace Engine::UI {

enum class DestroyMethod {
  // Unloading drops the engine textures.
  Destroy,
  // Unloading hands them to the custom-destroy notification instead: their owner (an asset
  // catalogue, say) takes them back.
  Custom,
};

class UITexture {
 public:
  using NativeTexture = std::shared_ptr<Engine::Texture>;

  // An empty texture object of that size, without engine textures.
  UITexture(int width, int height);
  // A texture object showing an engine texture it was handed (a render texture, say).
  explicit UITexture(NativeTexture texture);
  // A part of another texture object (an atlas entry): the root's engine textures, its own UV
  // rectangle inside them, stored turned a quarter when `rotated`. Its size is its part of
  // the root's.
  UITexture(std::shared_ptr<UITexture> root, Rect uvRect, bool rotated = false);
  UITexture(const UITexture&) = delete;
  UITexture& operator=(const UITexture&) = delete;

  // The engine textures' size once loaded, the size it was made with before.
  int width() const;
  int height() const;
  // The size of the picture before it was packed (the width and height unless set).
  Vector2 originalSize() const;
  void SetOriginalSize(Vector2 size) { originalSize_ = size; }
  // A part's engine textures are its root's.
  const NativeTexture& nativeTexture() const { return root_ ? root_->nativeTexture() : native_; }
  const NativeTexture& alphaTexture() const { return root_ ? root_->alphaTexture() : alpha_; }
  // The texture object it is part of; itself when it is no part.
  const UITexture& root() const { return root_ ? root_->root() : *this; }

  Rect uvRect{0, 0, 1, 1};
  bool rotated = false;

  // Unloads it for good; a disposed texture object shows nothing.
  void Dispose();
  bool isDisposed() const { return disposed_; }
  DestroyMethod destroyMethod = DestroyMethod::Destroy;
  // Set while its loader fetches the engine textures.
  bool loading = false;

  int refCount() const { return refCount_; }
  void AddRef() { ++refCount_; }
  // Raises onRelease when the count drops to 0; a release below 0 is ignored.
  void ReleaseRef();
  // Raised with this texture object when its reference count drops to 0.
  Event<UITexture&> onRelease;

  // Takes new engine textures. Previous ones that are not taken again are unloaded first.
  void Reload(NativeTexture texture, NativeTexture alphaTexture);
  // Lets go of the engine textures. With `destroyResources`, a texture object marked for custom
  // destruction raises the custom-destroy notification for its texture and then for its alpha
  // texture; otherwise the toolkit drops them itself.
  void Unload(bool destroyResources = true);

  // The custom-destroy notification, for every texture object (one handler per owner).
  static Event<const NativeTexture&>& onCustomDestroy();

 private:
  void Let(NativeTexture& texture, bool destroyResources);

  int width_, height_;
  std::shared_ptr<UITexture> root_;
  std::optional<Vector2> originalSize_;
  bool disposed_ = false;
  NativeTexture native_;
  NativeTexture alpha_;
  int refCount_ = 0;
};

}  // namespace Engine::UI
