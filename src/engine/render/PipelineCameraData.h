#pragma once
// The render pipeline's settings for one camera, kept on the camera's object: post-processing,
// shadows, anti-aliasing, and whether the camera renders by itself (a base camera, with the
// overlay cameras of its stack drawn over it in order) or only in another camera's stack.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Camera;

enum class AntialiasingMode : int { None = 0, FastApproximateAntialiasing = 1, SubpixelMorphologicalAntiAliasing = 2 };
enum class AntialiasingQuality : int { Low = 0, Medium = 1, High = 2 };
enum class CameraRenderType : int { Base = 0, Overlay = 1 };

class PipelineCameraData final : public Cloneable<PipelineCameraData> {
 public:
  bool renderPostProcessing() const { return renderPostProcessing_; }
  void set_renderPostProcessing(bool value) { renderPostProcessing_ = value; }
  bool renderShadows() const { return renderShadows_; }
  void set_renderShadows(bool value) { renderShadows_ = value; }
  AntialiasingMode antialiasing() const { return antialiasing_; }
  void set_antialiasing(AntialiasingMode mode) { antialiasing_ = mode; }
  AntialiasingQuality antialiasingQuality() const { return antialiasingQuality_; }
  void set_antialiasingQuality(AntialiasingQuality quality) { antialiasingQuality_ = quality; }
  CameraRenderType renderType() const { return renderType_; }
  void set_renderType(CameraRenderType type) { renderType_ = type; }
  // The overlay cameras a base camera draws after itself, in order.
  std::vector<Ref<Camera>>& cameraStack() { return cameraStack_; }
  const std::vector<Ref<Camera>>& cameraStack() const { return cameraStack_; }

 protected:
  bool takesPartInFrames() const override { return false; }

 private:
  std::vector<Ref<Camera>> cameraStack_;
  AntialiasingMode antialiasing_ = AntialiasingMode::None;
  AntialiasingQuality antialiasingQuality_ = AntialiasingQuality::High;
  CameraRenderType renderType_ = CameraRenderType::Base;
  bool renderPostProcessing_ = false;
  bool renderShadows_ = true;
};

}  // namespace Engine
