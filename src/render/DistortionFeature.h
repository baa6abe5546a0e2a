#pragma once
// Screen distortion for one camera (`camera`, set by scripts with SetActive): after the
// transparent objects the copy pass copies the camera's colour target at half size into the
// temporary "_CameraTransparentTexture", and right after it the draw pass draws the renderers
// whose shaders have a "Distortion" pass, which read that copy. Other cameras get neither.
// Published in `Ins` when its passes are built (Create).
#include <memory>

#include "engine/pipeline/RendererFeature.h"
#include "engine/pipeline/ScriptableRenderPass.h"
#include "engine/render/Camera.h"
#include "render/TaggedDraw.h"

class DistortionFeature : public Engine::RendererFeature {
 public:
  class CustomRenderPass : public Engine::ScriptableRenderPass {
   public:
    explicit CustomRenderPass(DistortionFeature& feature);
    Engine::RenderTargetHandle tempColorTarget;
    DistortionFeature* _feature;
    // The rendering data of the last set-up on the feature's camera.
    Engine::RenderingData renderingData;
    void OnCameraSetup(Engine::CommandBuffer& cmd, Engine::RenderingData& data) override;
    void OnCameraCleanup(Engine::CommandBuffer& cmd) override;
    void Execute(Engine::ScriptableRenderContext& context, Engine::RenderingData& data) override;
  };
  class CustomRenderPass2 : public Render::TaggedDrawPass {
   public:
    explicit CustomRenderPass2(DistortionFeature& feature) : TaggedDrawPass("DistortionDraw", "Distortion"), _feature(&feature) {}
    DistortionFeature* _feature;
    void OnCameraSetup(Engine::CommandBuffer&, Engine::RenderingData&) override {}

   protected:
    bool DrawsOn(const Engine::RenderingData& data) const override { return _feature->IsFeatureCamera(data); }
  };

  DistortionFeature() : RendererFeature("DistortionFeature") {}
  ~DistortionFeature() override {
    if (Ins == this) Ins = nullptr;
  }

  std::unique_ptr<CustomRenderPass> customRenderPass;
  std::unique_ptr<CustomRenderPass2> _customRenderPass2;
  static inline DistortionFeature* Ins = nullptr;
  Engine::Ref<Engine::Camera> camera;

  using RendererFeature::SetActive;
  void SetActive(bool active, Engine::Camera* target);
  void Create() override;
  void AddRenderPasses(Engine::ScriptableRenderer& renderer, Engine::RenderingData& renderingData) override;

  // Whether the frame's camera is the feature's (an unset or destroyed camera is none).
  bool IsFeatureCamera(const Engine::RenderingData& data) const { return data.cameraData.camera.get() == camera.get(); }
};
