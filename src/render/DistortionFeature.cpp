/*
 * Queues two passes for each camera the renderer handles and lets each pass decide by
 * IsFeatureCamera whether to work. The copy pass reserves its half-size target in set-up, fills it
 * in Execute and releases it in cleanup.
 */
#include "render/DistortionFeature.h"

#include "engine/pipeline/ScriptableRenderer.h"

DistortionFeature::CustomRenderPass::CustomRenderPass(DistortionFeature& feature)
    : ScriptableRenderPass("DistortionCopy"), _feature(&feature) {
  tempColorTarget.Init("_CameraTransparentTexture");
}

void DistortionFeature::CustomRenderPass::OnCameraSetup(Engine::CommandBuffer& cmd, Engine::RenderingData& data) {
  if (!_feature->IsFeatureCamera(data)) return;
  // Kept because OnCameraCleanup receives only the command buffer and has to know which camera was
  // set up.
  renderingData = data;
  Engine::RenderTextureDescriptor half = data.cameraData.cameraTargetDescriptor;
  // Integer halves: a 1920 by 1080 target gives a 960 by 540 copy.
  half.width /= 2;
  half.height /= 2;
  cmd.GetTemporaryRT(tempColorTarget.id, half);
}

void DistortionFeature::CustomRenderPass::Execute(Engine::ScriptableRenderContext& context, Engine::RenderingData& data) {
  if (!_feature->IsFeatureCamera(data)) return;
  Engine::CommandBuffer& cmd = Engine::CommandBufferPool::Get("Distortion");
  // The buffer comes from a shared pool, so it is emptied before commands are recorded.
  cmd.Clear();
  cmd.Blit(data.cameraColorTarget, tempColorTarget.Identifier());
  context.ExecuteCommandBuffer(cmd);
  Engine::CommandBufferPool::Release(cmd);
}

void DistortionFeature::CustomRenderPass::OnCameraCleanup(Engine::CommandBuffer& cmd) {
  if (_feature->IsFeatureCamera(renderingData)) cmd.ReleaseTemporaryRT(tempColorTarget.id);
}

void DistortionFeature::SetActive(bool active, Engine::Camera* target) {
  RendererFeature::SetActive(active);
  camera = target;
}

void DistortionFeature::Create() {
  Ins = this;
  customRenderPass = std::make_unique<CustomRenderPass>(*this);
  customRenderPass->renderPassEvent = Engine::RenderPassEvent::AfterRenderingTransparents;
  _customRenderPass2 = std::make_unique<CustomRenderPass2>(*this);
  // One step later than the copy, because the draw reads what the copy wrote.
  _customRenderPass2->renderPassEvent = Engine::RenderPassEvent::AfterRenderingTransparents + 1;
}

void DistortionFeature::AddRenderPasses(Engine::ScriptableRenderer& renderer, Engine::RenderingData&) {
  renderer.EnqueuePass(customRenderPass.get());
  renderer.EnqueuePass(_customRenderPass2.get());
}
