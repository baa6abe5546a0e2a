/*
 * Rewrites the shared material list of each ship renderer that still exists.
 */
#include "render/MainPageFresnelEffect.h"

#include "engine/scene/ComponentRegistry.h"

namespace {
const bool registered = [] {
  Engine::ComponentRegistry::Register<MainPageFresnelEffect>("MainPageFresnelEffect");
  return true;
}();
}  // namespace

void MainPageFresnelEffect::EnableShipFresnelEffect() {
  if (!glowMat) return;
  // The list is rebuilt from the first material alone, so a second call does not add the glow
  // twice; further materials are dropped.
  for (const auto& ref : shipRenderers)
    if (auto* r = ref.get()) r->set_sharedMaterials({r->sharedMaterial(), glowMat});
}

void MainPageFresnelEffect::DisableShipFresnelEffect() {
  for (const auto& ref : shipRenderers)
    if (auto* r = ref.get()) r->set_sharedMaterials({r->sharedMaterial()});
}
