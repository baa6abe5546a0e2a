#pragma once
// The render pipeline asset that the graphics settings hold: the project's pipeline with its
// switches. Headless nothing renders; the asset keeps what was set on it. One asset exists
// from the start (this pipeline's own, a PipelineAsset); a project without a pipeline sets
// none. Each quality level may name its own asset; a level without one uses the graphics
// settings' asset. Engine::Reset puts back a fresh asset and forgets the levels' assets.
#include <memory>

namespace Engine {

// Any pipeline's asset.
class RenderPipelineAsset {
 public:
  virtual ~RenderPipelineAsset() = default;

  // The name of the pipeline's standard lit shader.
  static constexpr const char* kLitShaderName = "Pipeline/Lit";

  // Samples per pixel of multisample anti-aliasing (1: off).
  int msaaSampleCount = 1;
};

// This pipeline's own asset: whether cameras get a depth texture and an opaque texture.
class PipelineAsset final : public RenderPipelineAsset {
 public:
  bool supportsCameraDepthTexture = false;
  bool supportsCameraOpaqueTexture = false;

  // The asset in use (GraphicsSettings::currentRenderPipeline) when it is a PipelineAsset;
  // nullptr otherwise.
  static PipelineAsset* Current();
};

class GraphicsSettings {
 public:
  static std::shared_ptr<RenderPipelineAsset> renderPipelineAsset();
  static void set_renderPipelineAsset(std::shared_ptr<RenderPipelineAsset> asset);
  // The current quality level's asset, else the graphics settings' asset.
  static std::shared_ptr<RenderPipelineAsset> currentRenderPipeline();
  // A quality level's own asset; none: the level uses the graphics settings' asset.
  static void SetQualityLevelAsset(int level, std::shared_ptr<RenderPipelineAsset> asset);
  static std::shared_ptr<RenderPipelineAsset> GetRenderPipelineAssetAt(int level);
  // A fresh asset with its defaults and no level assets (between tests).
  static void Reset();
};

}  // namespace Engine
