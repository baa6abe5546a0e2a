// The game's renderer asset: its six features, made with the program and added to the
// pipeline's renderer in this order, which is the order of passes that share an event
// (500: stencil write, distortion copy, radial blur; 501: video, distortion draw).
#include "engine/loop/Engine.h"
#include "engine/pipeline/ScriptableRenderer.h"
#include "render/BackgroundPictureFeature.h"
#include "render/DistortionFeature.h"
#include "render/FrontgroundPictureFeature.h"
#include "render/PlanarShadowRenderFeature.h"
#include "render/RadialBlurFeature.h"
#include "render/VideoRenderPassFeature.h"

namespace {

struct GameRendererAsset {
  BackgroundPictureFeature background;
  FrontgroundPictureFeature foreground;
  PlanarShadowRenderFeature planarShadow;
  VideoRenderPassFeature video;
  DistortionFeature distortion;
  RadialBlurFeature radialBlur;

  GameRendererAsset() {
    auto& renderer = Engine::ScriptableRenderer::Default();
    for (Engine::RendererFeature* f : std::initializer_list<Engine::RendererFeature*>{
             &background, &foreground, &planarShadow, &video, &distortion, &radialBlur})
      renderer.AddFeature(*f);
    AsSaved();
    Engine::AddResetHandler([this] { AsSaved(); });
  }

  // As the asset is saved: only the video layer is on. The owners switch the others: the
  // background renderer its pictures, the blur manager the blur, the camera shadow switches
  // the planar shadows, and scripts the distortion, with its camera.
  void AsSaved() {
    background.SetActive(false, nullptr);
    foreground.SetActive(false, nullptr);
    planarShadow.SetActive(false);
    video.SetActive(true);
    distortion.SetActive(false, nullptr);
    radialBlur.SetActive(false);
    radialBlur.material = nullptr;
    radialBlur.blitWithDepth = nullptr;
    BackgroundPictureFeature::Ins = &background;
    FrontgroundPictureFeature::Ins = &foreground;
    PlanarShadowRenderFeature::Ins = &planarShadow;
    DistortionFeature::Ins = &distortion;
    RadialBlurFeature::Ins = &radialBlur;
  }
};

// Never destroyed: the renderer refers to its features until the process ends.
[[maybe_unused]] GameRendererAsset& asset = *new GameRendererAsset;

}  // namespace
