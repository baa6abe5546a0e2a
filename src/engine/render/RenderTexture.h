#pragma once
// A texture that cameras, copies and command buffers draw into. Headless there are no pixels:
// a render texture keeps its description and a record of what was done to it (clears, camera
// renders, copies into it), which is what tests of drawing code read back.
//
// The active render target (RenderTexture::active) is what a clear without a camera draws
// into; none stands for the screen.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace Engine {

class Material;

enum class RenderTextureFormat : int {
  ARGB32 = 0,
  Depth = 1,
  ARGBHalf = 2,
  RGB565 = 4,
  ARGB4444 = 5,
  Default = 7,
  DefaultHDR = 9,
};

// What a render target is made of; temporary targets are asked for by one.
struct RenderTextureDescriptor {
  int width = 0;
  int height = 0;
  RenderTextureFormat colorFormat = RenderTextureFormat::Default;
  int depthBufferBits = 0;
  int msaaSamples = 1;
  bool useMipMap = false;

  RenderTextureDescriptor() = default;
  RenderTextureDescriptor(int w, int h, RenderTextureFormat format = RenderTextureFormat::Default, int depth = 0)
      : width(w), height(h), colorFormat(format), depthBufferBits(depth) {}
  friend bool operator==(const RenderTextureDescriptor&, const RenderTextureDescriptor&) = default;
};

class RenderTexture final : public Texture {
 public:
  // Sizes must be positive and depth 0, 16, 24 or 32 (std::invalid_argument otherwise).
  RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::Default);
  explicit RenderTexture(const RenderTextureDescriptor& descriptor);

  int depth() const { return descriptor_.depthBufferBits; }
  RenderTextureFormat format() const { return descriptor_.colorFormat; }
  // Samples per pixel, 1 for none.
  int antiAliasing() const { return descriptor_.msaaSamples; }
  void set_antiAliasing(int samples) { descriptor_.msaaSamples = samples < 1 ? 1 : samples; }
  bool useMipMap() const { return descriptor_.useMipMap; }
  void set_useMipMap(bool value) { descriptor_.useMipMap = value; }
  int anisoLevel() const { return anisoLevel_; }
  void set_anisoLevel(int level) { anisoLevel_ = level; }
  const RenderTextureDescriptor& descriptor() const { return descriptor_; }

  // Made on the graphics card: at Create, or at its first use as a target.
  bool Create();
  bool IsCreated() const { return created_; }
  // Lets go of the card's copy; the next use makes it again.
  void Release() { created_ = false; }

  // The record of what was drawn into it.
  struct Drawing {
    int clears = 0;
    Color lastClearColor;
    bool lastClearedDepth = false;
    // Cameras that rendered into it.
    int cameraRenders = 0;
    std::string lastCamera;
    // Copies into it (Graphics::Blit): the source's and the material's names.
    int copies = 0;
    std::string lastCopySource;
    std::string lastCopyMaterial;
  };
  const Drawing& drawing() const { return drawing_; }
  void RecordClear(bool depth, Color color);
  void RecordCameraRender(const std::string& cameraName);
  void RecordCopy(const Texture* source, const Material* material);

  // The current target of clears and on-demand drawing; none is the screen.
  static const std::shared_ptr<RenderTexture>& active();
  static void set_active(std::shared_ptr<RenderTexture> texture);

 private:
  RenderTextureDescriptor descriptor_;
  int anisoLevel_ = 1;
  bool created_ = false;
  Drawing drawing_;
};

}  // namespace Engine
