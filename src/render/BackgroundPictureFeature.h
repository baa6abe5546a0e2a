#pragma once
// Draws the baked battle background before the opaque objects: its pass hands each camera's
// frame to the background renderer (BgTextureRenderer::RenderBg), which draws for its own 3D
// camera only. The background renderer switches it on for itself at its set-up.
#include "engine/pipeline/ScriptableRenderPass.h"
#include "render/PictureFeature.h"

class BackgroundPictureFeature;

class BackgroundPicturePass : public Engine::ScriptableRenderPass {
 public:
  explicit BackgroundPicturePass(BackgroundPictureFeature& feature)
      : ScriptableRenderPass("BackgroundPicture"), _feature(&feature) {}
  BackgroundPictureFeature* _feature;
  void Execute(Engine::ScriptableRenderContext& context, Engine::RenderingData& renderingData) override;
  void OnCameraCleanup(Engine::CommandBuffer&) override {}
};

class BackgroundPictureFeature
    : public Render::PictureFeature<BackgroundPictureFeature, BackgroundPicturePass,
                                    Engine::RenderPassEvent::BeforeRenderingOpaques> {
 public:
  BackgroundPictureFeature() : PictureFeature("BackgroundPictureFeature") {}
};
