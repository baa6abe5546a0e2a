// The renderer asset's features as each camera's recorded frame shows them.
#include "RenderFixture.h"
#include "engine/log/Log.h"
#include "engine/render/GraphicsSettings.h"
#include "render/BackgroundPictureFeature.h"
#include "render/DistortionFeature.h"
#include "render/FrontgroundPictureFeature.h"
#include "render/OpaqueDepthTexUtil.h"
#include "render/PlanarShadowRenderFeature.h"
#include "render/RadialBlurFeature.h"
#include "render/RadialBlurManager.h"

namespace {
using namespace Engine;
using RenderFeatures = RenderTest::RenderFixture;

// Switches the renderer's features on and off, renders cameras by hand and reads the recorded
// frames to see what each feature added. A test reaches a feature through its static Ins, calls
// Frame to render one camera once, then looks up command buffers by name, draws by shader tag and
// temporary targets by name. PassNames flattens a frame's passes to "name@event" strings in
// recorded order, so one comparison covers both which passes ran and their sequence. The fixture
// resets the engine around each test, because the features are shared through those statics.
std::vector<std::string> PassNames(const CameraFrame& frame) {
  std::vector<std::string> names;
  for (const auto& p : frame.passes) names.push_back(p.name + "@" + std::to_string(p.event));
  return names;
}

TEST_F(RenderFeatures, TheAssetStartsWithOnlyTheVideoLayerOn) {
  auto* camera = NewCamera("cam");
  // The video passes are present even on a camera with an ordinary name; holding back their draws
  // is a separate matter, tested with the stage camera below.
  EXPECT_EQ(PassNames(Frame(camera)), (std::vector<std::string>{"WriteStencil@500", "Video@501"}));
  EXPECT_FALSE(BackgroundPictureFeature::Ins->isActive());
  EXPECT_FALSE(FrontgroundPictureFeature::Ins->isActive());
  EXPECT_FALSE(PlanarShadowRenderFeature::Ins->isActive());
  EXPECT_FALSE(DistortionFeature::Ins->isActive());
  EXPECT_FALSE(RadialBlurFeature::Ins->isActive());
}

TEST_F(RenderFeatures, DistortionCopiesAndDrawsOnlyForItsCamera) {
  Tagged("ripple", "Distortion");
  auto* chosen = NewCamera("chosen");
  auto* other = NewCamera("other");
  auto* feature = DistortionFeature::Ins;

  feature->SetActive(true);  // no camera yet: nothing anywhere
  for (auto* c : {chosen, other}) {
    const auto& f = Frame(c);
    EXPECT_EQ(f.Buffer("Distortion"), nullptr);
    EXPECT_TRUE(DrawnBy(f, "Distortion").empty());
    EXPECT_EQ(f.Temporary("_CameraTransparentTexture"), nullptr);
  }

  feature->SetActive(true, chosen);
  // Odd sizes show the rounding of the half-size copy: 1081 / 2 gives 540 and 2341 / 2 gives 1170,
  // both rounded down. The change must come before the render, since the copy is sized for the
  // frame being drawn.
  Screen::SetResolution(1081, 2341, true);
  const auto& f = Frame(chosen);
  const TemporaryTarget* copy = f.Temporary("_CameraTransparentTexture");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->descriptor.width, 540);
  EXPECT_EQ(copy->descriptor.height, 1170);
  EXPECT_FALSE(copy->live);  // released at clean-up
  EXPECT_TRUE(f.leaked.empty());
  ASSERT_NE(f.Buffer("Distortion"), nullptr);
  EXPECT_EQ(f.Buffer("Distortion")->lines(),
            std::vector<std::string>{"Blit CameraTarget -> _CameraTransparentTexture material none pass 0"});
  EXPECT_EQ(DrawnBy(f, "Distortion"), std::vector<std::string>{"ripple"});
  // The copy at 500 precedes the draw at 501, so the picture is taken before the ripple is drawn.
  // At equal events the video layer's pass comes first.
  EXPECT_EQ(PassNames(f), (std::vector<std::string>{"WriteStencil@500", "DistortionCopy@500", "Video@501", "DistortionDraw@501"}));

  const auto& g = Frame(other);
  EXPECT_EQ(g.Buffer("Distortion"), nullptr);
  EXPECT_TRUE(DrawnBy(g, "Distortion").empty());
  // Each command buffer taken from the pool during these frames has been returned, including on
  // the camera that drew no distortion.
  EXPECT_EQ(CommandBufferPool::outstanding(), 0);
}

TEST_F(RenderFeatures, RadialBlurNeedsBothMaterialsAndTheMainCameraAndGivesItsTargetBack) {
  auto* main = NewCamera("Main Camera", true);
  auto* side = NewCamera("Side");
  auto* feature = RadialBlurFeature::Ins;
  feature->SetActive(true);
  auto blur = std::make_shared<Material>(Shader::Find("Blur"));
  auto copy = std::make_shared<Material>(Shader::Find("CopyDepth"));

  // One material at a time: with either of the two missing the pass records no buffer, even on the
  // main camera.
  feature->material = blur;
  EXPECT_EQ(Frame(main).Buffer("RadialBlurPass"), nullptr);
  feature->material = nullptr;
  feature->blitWithDepth = copy;
  EXPECT_EQ(Frame(main).Buffer("RadialBlurPass"), nullptr);

  feature->material = blur;
  // Both materials are set now, so the missing main-camera tag is what keeps the blur away here.
  EXPECT_EQ(Frame(side).Buffer("RadialBlurPass"), nullptr);
  LogCapture log;
  for (int i = 0; i < 3; ++i) Frame(main);
  // Reads the third frame as recorded; calling Frame again would render a fourth.
  const CameraFrame& f = *FrameRecord::Last(main);
  ASSERT_NE(f.Buffer("RadialBlurPass"), nullptr);
  // The camera's picture goes out to a full-size target through CopyDepth and comes back through
  // Blur. The round trip is needed because the blur writes to the same target it takes its picture
  // from.
  EXPECT_EQ(f.Buffer("RadialBlurPass")->lines(),
            (std::vector<std::string>{"GetTemporary RadialBlur 1080x2340 depth 24 Point Default",
                                      "Blit CameraTarget -> RadialBlur material CopyDepth pass -1",
                                      "Blit RadialBlur -> CameraTarget material Blur pass -1"}));
  // The clean-up gives the full-screen target back, so no frame leaves one behind.
  EXPECT_TRUE(f.leaked.empty());
  EXPECT_FALSE(f.Temporary("RadialBlur")->live);
  EXPECT_EQ(f.Buffer("CameraCleanup")->lines(), std::vector<std::string>{"ReleaseTemporary RadialBlur"});
  // The capture has been open since before the three renders, so a complaint about the target in
  // any of them would show.
  EXPECT_FALSE(log.Contains("RadialBlur"));
  // A frame that did not blur has nothing to give back.
  EXPECT_TRUE(Frame(side).Buffer("CameraCleanup")->commands.empty());
}

TEST_F(RenderFeatures, TheBlurManagerFeedsTheBlurUntilItsObjectIsDisabledAndThenRemovesItself) {
  auto* go = GameObject::Create("blur");
  // The object is inactive while the component is added and filled, so the manager finds its
  // materials in place when it is enabled.
  go->SetActive(false);
  auto* manager = go->AddComponent<RadialBlurManager>();
  manager->material = std::make_shared<Material>(Shader::Find("Blur"));
  manager->blitWithDepth = std::make_shared<Material>(Shader::Find("CopyDepth"));
  manager->effectAmount = 0.75f;
  go->SetActive(true);
  auto* feature = RadialBlurFeature::Ins;
  EXPECT_TRUE(feature->isActive());
  // No Step has run yet: the hand-over to the feature happens on activation itself. The manager
  // and the feature share the same material objects.
  EXPECT_EQ(feature->material, manager->material);
  EXPECT_EQ(feature->blitWithDepth, manager->blitWithDepth);

  Step();
  EXPECT_FALSE(manager->material->HasProperty("_EffectAmount"));  // no camera: not fed
  manager->camera = NewCamera("cam");
  Step();
  EXPECT_FLOAT_EQ(manager->material->GetFloat("_EffectAmount"), 0.75f);

  // Disabling clears the feature at once, while the component itself is gone only after the next
  // Step.
  go->SetActive(false);
  EXPECT_FALSE(feature->isActive());
  EXPECT_EQ(feature->material, nullptr);
  EXPECT_EQ(feature->blitWithDepth, nullptr);
  Step();
  EXPECT_EQ(go->GetComponent<RadialBlurManager>(), nullptr);
  go->SetActive(true);
  // With the manager removed, nothing is left on the object to switch the feature on again.
  EXPECT_FALSE(feature->isActive());
}

TEST_F(RenderFeatures, PlanarShadowsDrawOnEveryCameraWhileActive) {
  Tagged("tower", "PlanarShadow");
  Tagged("plain", "Other");
  auto* a = NewCamera("a");
  auto* b = NewCamera("b");
  EXPECT_TRUE(DrawnBy(Frame(a), "PlanarShadow").empty());
  PlanarShadowRenderFeature::Ins->SetActive(true);
  for (auto* c : {a, b}) {
    const auto& f = Frame(c);
    EXPECT_EQ(DrawnBy(f, "PlanarShadow"), std::vector<std::string>{"tower"});
    EXPECT_EQ(f.Draw("PlanarShadow")->sorting, SortingCriteria::CommonOpaque);
    // Event 450 puts the shadows ahead of the video layer's passes at 500 and 501.
    EXPECT_EQ(f.passes.front().event, 450);
  }
}

TEST_F(RenderFeatures, TheVideoLayerDrawsOnlyOnTheStageCamera) {
  Tagged("clip", "Video");
  Tagged("mask", "WriteStencil");
  auto* stage = NewCamera("Stage Camera");
  // This name begins with the stage camera's full name, so matching by prefix would wrongly let it
  // draw.
  auto* near = NewCamera("Stage Camera2");
  auto* main = NewCamera("Main Camera", true);
  const auto& f = Frame(stage);
  EXPECT_EQ(DrawnBy(f, "WriteStencil"), std::vector<std::string>{"mask"});
  EXPECT_EQ(DrawnBy(f, "Video"), std::vector<std::string>{"clip"});
  for (auto* c : {near, main}) {
    // Draw is asked directly because DrawnBy returns an empty list both for a missing draw and for
    // one that found no renderer.
    EXPECT_EQ(Frame(c).Draw("Video"), nullptr);
    EXPECT_EQ(Frame(c).Draw("WriteStencil"), nullptr);
  }
}

TEST_F(RenderFeatures, OpaqueDepthSwitchesGoToTheCurrentPipelineAssetAndOffAtTheEnd) {
  auto* asset = PipelineAsset::Current();
  auto* go = GameObject::Create("switches");
  auto* util = go->AddComponent<OpaqueDepthTexUtil>();
  util->enableDepthTexture = true;
  util->enableOpaqueTexture = false;
  // Set to the opposite of the component's switch, so the false after Step must come from the
  // component.
  asset->supportsCameraOpaqueTexture = true;
  Step();
  EXPECT_TRUE(asset->supportsCameraDepthTexture);
  EXPECT_FALSE(asset->supportsCameraOpaqueTexture);
  // Destroying at once runs the component's end without a Step; the depth texture goes off
  // although enableDepthTexture is still true.
  Object::DestroyImmediate(go);
  EXPECT_FALSE(asset->supportsCameraDepthTexture);

  // An asset of another type stands in as the current one, so the component finds none it can
  // switch and logs that instead.
  class Other : public RenderPipelineAsset {};
  GraphicsSettings::set_renderPipelineAsset(std::make_shared<Other>());
  LogCapture log;
  GameObject::Create("wrong")->AddComponent<OpaqueDepthTexUtil>();
  Step();
  EXPECT_TRUE(log.Contains("no pipeline asset of this pipeline"));
}

}  // namespace
