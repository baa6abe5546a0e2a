#pragma once
// Placed on every camera with pipeline camera data of a newly loaded scene, right after the
// post-effect switch. It records the camera's shadow switch and, at once and on every
// device-tier change, turns shadows off on the lowest tier and back to the recorded switch
// above it, and switches the planar-shadow feature on. Cameras that draw the "Bullet" or the
// "UI" layer keep their shadow setting.
#include "core/DevicePerformanceUtil.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/scene/Behaviour.h"

namespace Util {

class RenderShadowSwitch : public Engine::Cloneable<RenderShadowSwitch, Engine::Behaviour> {
 public:
  Engine::Ref<Engine::PipelineCameraData> mCamera;
  bool defaultState = false;

  void onSettingChanged(DevicePerformanceLevel lv);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int subscription_ = -1;
};

}  // namespace Util
