/*
 * Passes the camera clean-up on to the background renderer, if one is set.
 */
#include "render/FrontgroundPictureFeature.h"

#include "render/BgTextureRenderer.h"

void FrontgroundPicturePass::OnCameraCleanup(Engine::CommandBuffer& cmd) {
  if (auto* bg = _feature->renderer.get()) bg->OnCameraCleanup(cmd);
}
