#pragma once
// Placed on every camera with pipeline camera data of a newly loaded scene (by the boot
// object's scene-loaded hook). It records the camera's post-processing switch and listens to
// device-tier changes while it lives; a tier change leaves the camera as it is.
#include "core/DevicePerformanceUtil.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/scene/Behaviour.h"

class PostEffectSwitch : public Engine::Cloneable<PostEffectSwitch, Engine::Behaviour> {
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
