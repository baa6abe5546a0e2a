#pragma once
// What the camera switches share: when created, each takes its camera's pipeline data,
// records one of its switches, applies the current device tier and follows tier changes until
// it is destroyed.
#include "core/DevicePerformanceUtil.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/scene/Behaviour.h"

class CameraTierSwitch : public Engine::Behaviour {
 public:
  Engine::Ref<Engine::PipelineCameraData> mCamera;
  bool defaultState = false;

  virtual void onSettingChanged(DevicePerformanceLevel lv) = 0;

 protected:
  // The switch of the camera data this component records.
  virtual bool RecordedSwitch(const Engine::PipelineCameraData& data) const = 0;
  void Awake() override;
  void OnDestroy() override;

 private:
  int subscription_ = -1;
};
