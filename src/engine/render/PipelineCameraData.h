#pragma once
// The render pipeline's settings for one camera, kept on the camera's object: whether the
// camera runs post-processing and whether it renders shadows.
#include "engine/scene/Component.h"

namespace Engine {

class PipelineCameraData final : public Cloneable<PipelineCameraData> {
 public:
  bool renderPostProcessing() const { return renderPostProcessing_; }
  void set_renderPostProcessing(bool value) { renderPostProcessing_ = value; }
  bool renderShadows() const { return renderShadows_; }
  void set_renderShadows(bool value) { renderShadows_ = value; }

 protected:
  bool takesPartInFrames() const override { return false; }

 private:
  bool renderPostProcessing_ = false;
  bool renderShadows_ = true;
};

}  // namespace Engine
