/*
 * Forwards the pass to the feature's current renderer, or draws nothing when there is none.
 */
#include "render/BackgroundPictureFeature.h"

#include "render/BgTextureRenderer.h"

void BackgroundPicturePass::Execute(Engine::ScriptableRenderContext& context, Engine::RenderingData& renderingData) {
  if (auto* bg = _feature->renderer.get()) bg->RenderBg(context, renderingData);
}
