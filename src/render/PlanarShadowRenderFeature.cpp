/*
 * Creates the shadow pass, placed just before the transparent objects, and queues it when the
 * renderer collects passes.
 */
#include "render/PlanarShadowRenderFeature.h"

#include "engine/pipeline/ScriptableRenderer.h"

void PlanarShadowRenderFeature::Create() {
  m_ScriptablePass = std::make_unique<CustomRenderPass>();
  m_ScriptablePass->renderPassEvent = Engine::RenderPassEvent::BeforeRenderingTransparents;
}

void PlanarShadowRenderFeature::AddRenderPasses(Engine::ScriptableRenderer& renderer, Engine::RenderingData&) {
  // The renderer gets a plain pointer; the feature keeps ownership of the pass.
  renderer.EnqueuePass(m_ScriptablePass.get());
}
