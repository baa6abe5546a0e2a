#pragma once
// The render pipeline asset that the graphics settings hold: the project's pipeline with its
// switches. Headless nothing renders; the asset keeps what was set on it. One asset exists
// from the start; a project without a pipeline sets none.
#include <memory>

namespace Engine {

class RenderPipelineAsset {
 public:
  // The name of the pipeline's standard lit shader.
  static constexpr const char* kLitShaderName = "Pipeline/Lit";

  // Samples per pixel of multisample anti-aliasing (1: off).
  int msaaSampleCount = 1;
};

class GraphicsSettings {
 public:
  static std::shared_ptr<RenderPipelineAsset> renderPipelineAsset();
  static void set_renderPipelineAsset(std::shared_ptr<RenderPipelineAsset> asset);
  // A fresh asset with its defaults (between tests).
  static void Reset();
};

}  // namespace Engine
