#include "render/PostEffectSwitch.h"

#include "engine/scene/ComponentRegistry.h"

namespace {
const bool registered = [] {
  Engine::ComponentRegistry::Register<PostEffectSwitch>("PostEffectSwitch");
  return true;
}();
}  // namespace

void PostEffectSwitch::onSettingChanged(DevicePerformanceLevel) {}
