/*
 * Records the blur as two blits through one temporary target. The pass is queued for whichever
 * camera is being rendered, and Execute itself turns away those other than the main one. Execute
 * takes the target and OnCameraCleanup gives it back, with targetTaken_ linking the two.
 */
#include "render/RadialBlurFeature.h"

#include "engine/app/Screen.h"
#include "engine/pipeline/ScriptableRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"

RadialBlurFeature::RadialBlurPass::RadialBlurPass(RadialBlurFeature& owner)
    : ScriptableRenderPass("RadialBlur"), radialBlur(Engine::Shader::PropertyToID("RadialBlur")), feature(&owner) {}

void RadialBlurFeature::RadialBlurPass::Execute(Engine::ScriptableRenderContext& context,
                                                Engine::RenderingData& renderingData) {
  if (!feature->material || !feature->blitWithDepth) return;
  Engine::Camera* camera = renderingData.cameraData.camera.get();
  if (!camera || camera != Engine::Camera::main()) return;
  Engine::CommandBuffer& cmd = Engine::CommandBufferPool::Get("RadialBlurPass");
  // The screen's size, not the camera's: the blur covers the whole screen.
  cmd.GetTemporaryRT(radialBlur, Engine::Screen::width(), Engine::Screen::height(), 24, Engine::FilterMode::Point,
                     Engine::RenderTextureFormat::Default);
  // Execute can return before this point; the flag keeps the clean-up from releasing a target that
  // was never taken.
  targetTaken_ = true;
  // The blur cannot read the colour target while writing to it, so it reads from this copy.
  cmd.Blit(renderingData.cameraColorTarget, radialBlur, feature->blitWithDepth);
  cmd.Blit(radialBlur, renderingData.cameraColorTarget, feature->material);
  // The commands are handed to the context before the buffer goes back to the pool, which may give
  // it to another user.
  context.ExecuteCommandBuffer(cmd);
  Engine::CommandBufferPool::Release(cmd);
}

void RadialBlurFeature::RadialBlurPass::OnCameraCleanup(Engine::CommandBuffer& cmd) {
  if (!targetTaken_) return;
  targetTaken_ = false;
  cmd.ReleaseTemporaryRT(radialBlur);
}

void RadialBlurFeature::Create() {
  m_ScriptablePass = std::make_unique<RadialBlurPass>(*this);
  m_ScriptablePass->renderPassEvent = Engine::RenderPassEvent::AfterRenderingTransparents;
}

void RadialBlurFeature::AddRenderPasses(Engine::ScriptableRenderer& renderer, Engine::RenderingData&) {
  renderer.EnqueuePass(m_ScriptablePass.get());
}
