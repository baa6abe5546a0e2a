#pragma once
// The toolkit's texture object: what package pictures are drawn from. It wraps the engine
// texture (and, for packages built with a separate alpha picture, the alpha texture), counts
// the interface objects that use it, and tells its owner when the last one lets go, so the
// owner can unload it. Main thread only.
#include <memory>

#include "engine/core/Event.h"
#include "engine/math/Rect.h"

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
  UITexture(const UITexture&) = delete;
  UITexture& operator=(const UITexture&) = delete;

  // The engine textures' size once loaded, the size it was made with before.
  int width() const;
  int height() const;
  const NativeTexture& nativeTexture() const { return native_; }
  const NativeTexture& alphaTexture() const { return alpha_; }

  Rect uvRect{0, 0, 1, 1};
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
  NativeTexture native_;
  NativeTexture alpha_;
  int refCount_ = 0;
};

}  // namespace Engine::UI
