#include "render/CameraTierSwitch.h"

void CameraTierSwitch::Awake() {
  subscription_ = DevicePerformanceUtil::onSettingChanged.Add([this](DevicePerformanceLevel lv) { onSettingChanged(lv); });
  mCamera = GetComponent<Engine::PipelineCameraData>();
  // The hook places switches only beside camera data; one placed elsewhere records nothing
  // rather than failing its creation.
  if (auto* data = mCamera.get()) defaultState = RecordedSwitch(*data);
  onSettingChanged(DevicePerformanceUtil::curLevel);
}

void CameraTierSwitch::OnDestroy() {
  if (subscription_ >= 0) DevicePerformanceUtil::onSettingChanged.Remove(subscription_);
  subscription_ = -1;
}
