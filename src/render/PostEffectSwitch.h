#pragma once
// Placed on every camera with pipeline camera data of a newly loaded scene (by the boot
// object's scene-loaded hook). It records the camera's post-processing switch and listens to
// device-tier changes while it lives; a tier change leaves the camera as it is.
#include "render/CameraTierSwitch.h"

class PostEffectSwitch : public Engine::Cloneable<PostEffectSwitch, CameraTierSwitch> {
 public:
  void onSettingChanged(DevicePerformanceLevel lv) override;

 protected:
  bool RecordedSwitch(const Engine::PipelineCameraData& data) const override { return data.renderPostProcessing(); }
};
