#pragma once
// The renderer feature that lays planar shadows under objects whose shaders have a
// "PlanarShadow" pass, on every camera that renders while it is active (the shadow switch of
// each camera turns it on). The last one constructed is published in `Ins`.
#include <memory>

#include "engine/pipeline/RendererFeature.h"
#include "render/TaggedDraw.h"

class PlanarShadowRenderFeature : public Engine::RendererFeature {
 public:
  class CustomRenderPass : public Render::TaggedDrawPass {
   public:
    CustomRenderPass() : TaggedDrawPass("PlanarShadow", "PlanarShadow") {}

   protected:
    bool DrawsOn(const Engine::RenderingData&) const override { return true; }
  };

  PlanarShadowRenderFeature() : RendererFeature("PlanarShadowRenderFeature") { Ins = this; }
  ~PlanarShadowRenderFeature() override {
    if (Ins == this) Ins = nullptr;
  }

  std::unique_ptr<CustomRenderPass> m_ScriptablePass;
  static inline PlanarShadowRenderFeature* Ins = nullptr;

  void Create() override;
  void AddRenderPasses(Engine::ScriptableRenderer& renderer, Engine::RenderingData& renderingData) override;
};
