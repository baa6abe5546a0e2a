/*
 * Registers the component's scene fields at static initialisation and passes its materials to the
 * RadialBlurFeature singleton. The handover happens in OnEnable alone, so a material assigned
 * later still receives the effect amount from Update but does not reach the feature.
 */
#include "render/RadialBlurManager.h"

#include "engine/render/MaterialDescription.h"
#include "engine/scene/ComponentRegistry.h"
#include "render/RadialBlurFeature.h"

namespace {
const bool registered = [] {
  Engine::ComponentRegistry::Register<RadialBlurManager>("RadialBlurManager")
      .Field("effectAmount", &RadialBlurManager::effectAmount)
      .Field("material", [](RadialBlurManager& m, const nlohmann::json& v) { m.material = Engine::MaterialDescription::Read(v); })
      .Field("blitWithDepth",
             [](RadialBlurManager& m, const nlohmann::json& v) { m.blitWithDepth = Engine::MaterialDescription::Read(v); });
  return true;
}();
}  // namespace

void RadialBlurManager::OnEnable() {
  auto* feature = RadialBlurFeature::Ins;
  if (!feature) return;
  feature->SetActive(true);
  feature->material = material;
  feature->blitWithDepth = blitWithDepth;
}

void RadialBlurManager::Update() {
  if (camera && material) material->SetFloat(EffectAmount, effectAmount);
}

void RadialBlurManager::OnDisable() {
  // The feature may be absent; the component destroys itself either way. Clearing both pointers
  // releases the feature's share of the materials.
  if (auto* feature = RadialBlurFeature::Ins) {
    feature->SetActive(false);
    feature->material = nullptr;
    feature->blitWithDepth = nullptr;
  }
  Destroy(this);
}
