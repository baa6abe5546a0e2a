#pragma once
// The renderer feature that lays planar shadows under objects whose shaders have a
// "PlanarShadow" pass. The pipeline's renderer asset holds one for the life of the process;
// the last one constructed is published in `Ins`.
#include "engine/render/RendererFeature.h"

class PlanarShadowRenderFeature : public Engine::RendererFeature {
 public:
  PlanarShadowRenderFeature() : RendererFeature("PlanarShadowRenderFeature") { Ins = this; }
  ~PlanarShadowRenderFeature() override {
    if (Ins == this) Ins = nullptr;
  }

  static inline PlanarShadowRenderFeature* Ins = nullptr;
};
