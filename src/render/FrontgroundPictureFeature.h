#pragma once
// The foreground picture's slot after the sky. Its pass draws nothing; its clean-up hands the
// frame's clean-up buffer to the background renderer (BgTextureRenderer::OnCameraCleanup).
// The background renderer keeps it switched off.
#include "engine/pipeline/ScriptableRenderPass.h"
#include "render/PictureFeature.h"

class FrontgroundPictureFeature;

class FrontgroundPicturePass : public Engine::ScriptableRenderPass {
 public:
  explicit FrontgroundPicturePass(FrontgroundPictureFeature& feature)
      : ScriptableRenderPass("FrontgroundPicture"), _feature(&feature) {}
  FrontgroundPictureFeature* _feature;
  void Execute(Engine::ScriptableRenderContext&, Engine::RenderingData&) override {}
  void OnCameraCleanup(Engine::CommandBuffer& cmd) override;
};

class FrontgroundPictureFeature
    : public Render::PictureFeature<FrontgroundPictureFeature, FrontgroundPicturePass,
                                    Engine::RenderPassEvent::AfterRenderingSkybox> {
 public:
  FrontgroundPictureFeature() : PictureFeature("FrontgroundPictureFeature") {}
};
