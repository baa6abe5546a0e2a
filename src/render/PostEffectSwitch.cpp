#include "render/PostEffectSwitch.h"

#include "engine/scene/ComponentRegistry.h"

namespace {
const bool registered = [] {
  Engine::ComponentRegistry::Register<PostEffectSwitch>("PostEffectSwitch");
  return true;
}();
}  // namespace

void PostEffectSwitch::Awake() {
  subscription_ = DevicePerformanceUtil::onSettingChanged.Add([this](DevicePerformanceLevel lv) { onSettingChanged(lv); });
  mCamera = GetComponent<Engine::PipelineCameraData>();
  // The hook places this switch only beside camera data; a switch placed elsewhere records
  // nothing rather than failing its creation.
  if (auto* data = mCamera.get()) defaultState = data->renderPostProcessing();
  onSettingChanged(DevicePerformanceUtil::curLevel);
}

void PostEffectSwitch::onSettingChanged(DevicePerformanceLevel) {}

void PostEffectSwitch::OnDestroy() {
  if (subscription_ >= 0) DevicePerformanceUtil::onSettingChanged.Remove(subscription_);
  subscription_ = -1;
}
