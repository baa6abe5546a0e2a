#pragma once
// What the two picture features share: the background renderer they serve, switched on and
// off together with it, their one pass at a fixed event, and the last instance published in
// `Ins` by the constructor.
#include <memory>
#include <string>

#include "engine/pipeline/RendererFeature.h"
#include "engine/pipeline/ScriptableRenderer.h"
#include "engine/scene/Ref.h"
#include "render/BgTextureRenderer.h"

namespace Render {

template <class Self, class Pass, Engine::RenderPassEvent Event>
class PictureFeature : public Engine::RendererFeature {
 public:
  using CustomRenderPass = Pass;

  std::unique_ptr<Pass> m_ScriptablePass;
  Engine::Ref<BgTextureRenderer> renderer;
  static inline Self* Ins = nullptr;

  using RendererFeature::SetActive;
  void SetActive(bool active, BgTextureRenderer* bgRenderer) {
    RendererFeature::SetActive(active);
    renderer = bgRenderer;
  }
  void Create() override {
    m_ScriptablePass = std::make_unique<Pass>(static_cast<Self&>(*this));
    m_ScriptablePass->renderPassEvent = Event;
  }
  void AddRenderPasses(Engine::ScriptableRenderer& r, Engine::RenderingData&) override {
    r.EnqueuePass(m_ScriptablePass.get());
  }

 protected:
  explicit PictureFeature(std::string name) : RendererFeature(std::move(name)) { Ins = static_cast<Self*>(this); }
  ~PictureFeature() override {
    if (Ins == static_cast<Self*>(this)) Ins = nullptr;
  }
};

}  // namespace Render
