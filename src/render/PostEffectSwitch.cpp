#include "render/PostEffectSwitch.h"

#include "engine/scene/ComponentRegistry.h"

namespace {
const bool registered = [] {
  Engine::ComponentRegistry::Register<PostEffectSwitch>("PostEffectSwitch");
  return true;
}();
}  // namespace

// Post-processing does not follow the tier: the recorded default waits for a rule to apply.
void PostEffectSwitch::onSettingChanged(DevicePerformanceLevel) {
  if (!mCamera) return;
}
