#include "render/RenderShadowSwitch.h"

#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "render/PlanarShadowRenderFeature.h"

namespace Util {

namespace {
const bool registered = [] {
  Engine::ComponentRegistry::Register<RenderShadowSwitch>("Util.RenderShadowSwitch");
  return true;
}();

// A layer missing from the table (-1) selects bit 31: only the low five bits of a layer
// number choose the bit.
bool IsLayerInLayerMask(int layer, int mask) {
  const int bit = static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u));
  return (mask | bit) == mask;
}
}  // namespace

void RenderShadowSwitch::onSettingChanged(DevicePerformanceLevel lv) {
  Engine::PipelineCameraData* data = mCamera.get();
  auto* camera = GetComponent<Engine::Camera>();
  if (!data || !camera) return;
  const int mask = camera->cullingMask();
  if (IsLayerInLayerMask(Engine::LayerMask::NameToLayer("Bullet"), mask)) return;
  if (IsLayerInLayerMask(Engine::LayerMask::NameToLayer("UI"), mask)) return;
  data->set_renderShadows(defaultState && lv > DevicePerformanceLevel::Low);
  if (PlanarShadowRenderFeature::Ins) PlanarShadowRenderFeature::Ins->SetActive(true);
}

}  // namespace Util
