/*
 * Registers the component and applies the tier rule to its camera. A recorded switch of true gives
 * shadows above Low and none on Low; a recorded false stays off on every tier.
 */
#include "render/RenderShadowSwitch.h"

#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "render/LayerTest.h"
#include "render/PlanarShadowRenderFeature.h"

namespace Util {

namespace {
const bool registered = [] {
  Engine::ComponentRegistry::Register<RenderShadowSwitch>("Util.RenderShadowSwitch");
  return true;
}();
}  // namespace

using Render::IsLayerInLayerMask;

void RenderShadowSwitch::onSettingChanged(DevicePerformanceLevel lv) {
  Engine::PipelineCameraData* data = mCamera.get();
  auto* camera = GetComponent<Engine::Camera>();
  if (!data || !camera) return;
  const int mask = camera->cullingMask();
  // A camera drawing either layer returns before both effects, so it doesn't switch the
  // planar-shadow feature on either.
  if (IsLayerInLayerMask(Engine::LayerMask::NameToLayer("Bullet"), mask)) return;
  if (IsLayerInLayerMask(Engine::LayerMask::NameToLayer("UI"), mask)) return;
  data->set_renderShadows(defaultState && lv > DevicePerformanceLevel::Low);
  if (PlanarShadowRenderFeature::Ins) PlanarShadowRenderFeature::Ins->SetActive(true);
}

}  // namespace Util
