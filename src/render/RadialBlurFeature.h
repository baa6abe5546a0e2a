#pragma once
// A full-screen radial blur of the main camera after the transparent objects: the camera's
// colour target is copied through `blitWithDepth` into the temporary "RadialBlur" (screen
// size) and back through `material`. Both materials come from the radial-blur manager, which
// also switches the feature. The last one constructed is published in `Ins`.
#include <memory>

#include "engine/pipeline/RendererFeature.h"
#include "engine/pipeline/ScriptableRenderPass.h"
#include "engine/render/Material.h"

class RadialBlurFeature : public Engine::RendererFeature {
 public:
  class RadialBlurPass : public Engine::ScriptableRenderPass {
   public:
    explicit RadialBlurPass(RadialBlurFeature& owner);
    int radialBlur;
    RadialBlurFeature* feature;
    void OnCameraSetup(Engine::CommandBuffer&, Engine::RenderingData&) override {}
    // Gives back the temporary target of this camera's frame, so that no full-screen target is
    // left behind per frame.
    void OnCameraCleanup(Engine::CommandBuffer& cmd) override;
    void Execute(Engine::ScriptableRenderContext& context, Engine::RenderingData& renderingData) override;

   private:
    bool targetTaken_ = false;
  };

  RadialBlurFeature() : RendererFeature("RadialBlurFeature") { Ins = this; }
  ~RadialBlurFeature() override {
    if (Ins == this) Ins = nullptr;
  }

  std::shared_ptr<Engine::Material> material;
  std::shared_ptr<Engine::Material> blitWithDepth;
  std::unique_ptr<RadialBlurPass> m_ScriptablePass;
  static inline RadialBlurFeature* Ins = nullptr;

  void Create() override;
  void AddRenderPasses(Engine::ScriptableRenderer& renderer, Engine::RenderingData& renderingData) override;
};
