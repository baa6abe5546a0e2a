#pragma once
// The stencil-masked video layer of the interface camera: a stencil-write pass right after
// the transparent objects, then the video pass, both drawing only on the camera whose object
// is "Stage Camera".
#include <memory>

#include "engine/pipeline/RendererFeature.h"
#include "render/TaggedDraw.h"

class VideoRenderPassFeature : public Engine::RendererFeature {
 public:
  // Draws its tag on the stage camera only.
  class StageCameraPass : public Render::TaggedDrawPass {
   protected:
    using TaggedDrawPass::TaggedDrawPass;
    bool DrawsOn(const Engine::RenderingData& renderingData) const override;
  };
  class VideoRenderPass : public StageCameraPass {
   public:
    VideoRenderPass() : StageCameraPass("Video", "Video") {}
  };
  class WriteStencilPass : public StageCameraPass {
   public:
    WriteStencilPass() : StageCameraPass("WriteStencil", "WriteStencil") {}
  };

  VideoRenderPassFeature() : RendererFeature("VideoRenderPassFeature") {}

  std::unique_ptr<VideoRenderPass> m_ScriptablePass;
  std::unique_ptr<WriteStencilPass> m_WriteStencilPass;

  void Create() override;
  void AddRenderPasses(Engine::ScriptableRenderer& renderer, Engine::RenderingData& renderingData) override;
};
