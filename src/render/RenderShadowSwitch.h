#pragma once
// Placed on every camera with pipeline camera data of a newly loaded scene, right after the
// post-effect switch. It records the camera's shadow switch and, at once and on every
// device-tier change, turns shadows off on the lowest tier and back to the recorded switch
// above it, and switches the planar-shadow feature on. Cameras that draw the "Bullet" or the
// "UI" layer keep their shadow setting.
#include "render/CameraTierSwitch.h"

namespace Util {

class RenderShadowSwitch : public Engine::Cloneable<RenderShadowSwitch, CameraTierSwitch> {
 public:
  void onSettingChanged(DevicePerformanceLevel lv) override;

 protected:
  bool RecordedSwitch(const Engine::PipelineCameraData& data) const override { return data.renderShadows(); }
};

}  // namespace Util
