/*
 * Creates the two passes and queues them for the renderer. The feature owns them and hands over
 * raw pointers, so Create has to run before AddRenderPasses and the passes must outlive their use
 * by the renderer.
 */
#include "render/VideoRenderPassFeature.h"

#include "engine/pipeline/ScriptableRenderer.h"
#include "engine/render/Camera.h"
#include "render/LayerTest.h"

bool VideoRenderPassFeature::StageCameraPass::DrawsOn(const Engine::RenderingData& renderingData) const {
  const Engine::Camera* camera = renderingData.cameraData.camera.get();
  return camera && camera->gameObject()->name() == Render::kStageCameraName;
}

void VideoRenderPassFeature::Create() {
  m_WriteStencilPass = std::make_unique<WriteStencilPass>();
  m_WriteStencilPass->renderPassEvent = Engine::RenderPassEvent::AfterRenderingTransparents;
  m_ScriptablePass = std::make_unique<VideoRenderPass>();
  // One step after the stencil write, because the video pass depends on that stencil.
  m_ScriptablePass->renderPassEvent = Engine::RenderPassEvent::AfterRenderingTransparents + 1;
}

void VideoRenderPassFeature::AddRenderPasses(Engine::ScriptableRenderer& renderer, Engine::RenderingData&) {
  renderer.EnqueuePass(m_WriteStencilPass.get());
  renderer.EnqueuePass(m_ScriptablePass.get());
}
