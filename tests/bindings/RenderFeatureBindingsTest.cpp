/*
 * Drives the two render features and two camera helpers through script code, then checks the
 * result from the script side and often from C++ too. Run turns a thrown error into its message,
 * so results and rejections are both compared as text. What a script stores on globalThis lasts
 * from one Run to the next within a test, so later steps work on the same feature object. The
 * static Ins pointers are the state that script and C++ share.
 */
#include "ScriptEval.h"
// The script surfaces of the background-picture and distortion features.
#include <gtest/gtest.h>

#include "engine/js/Callback.h"
#include "engine/loop/Engine.h"
#include "engine/pipeline/ScriptableRenderer.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "render/BackgroundPictureFeature.h"
#include "render/DistortionFeature.h"

namespace {
class RenderFeatureBindings : public ::testing::Test, public ScriptEval {
 protected:
  void SetUp() override { Engine::Reset(); }
  // The script environment goes before the engine is reset, so that script values never outlive
  // the engine objects they refer to.
  void TearDown() override {
    env.reset();
    Engine::Reset();
  }
  // The body runs inside a function, so it may use return, and its var names vanish afterwards
  // unless put on globalThis.
  std::string Run(const std::string& body) {
    return Eval<std::string>("(function () { try { " + body + " } catch (e) { return e.message; } })()");
  }
};

TEST_F(RenderFeatureBindings, ABackgroundFeatureMadeByAScriptBecomesIns) {
  auto* asset = BackgroundPictureFeature::Ins;
  EXPECT_EQ(Run("var f = new host.BackgroundPictureFeature(); globalThis.kept = f;"
                "return String(host.BackgroundPictureFeature.Ins === f);"),
            "true");
  EXPECT_NE(BackgroundPictureFeature::Ins, asset);
  EXPECT_EQ(Run("kept.SetActive(true); var on = kept.isActive; kept.SetActive(false, null);"
                "return [on, kept.isActive, kept.renderer === null].join();"),
            "true,false,true");
  EXPECT_EQ(Run("kept.SetActive(); return 'no error';"), "invalid arguments to SetActive");
  EXPECT_EQ(Run("kept.SetActive(true, null, 1); return 'no error';"), "invalid arguments to SetActive");
  // The rendering data goes in by reference and comes back.
  EXPECT_EQ(Run("kept.Create(); var d = { value: new host.Engine.RenderingData() };"
                "kept.AddRenderPasses(host.Engine.ScriptableRenderer.Default, d);"
                "return String(d.value instanceof host.Engine.RenderingData);"),
            "true");
  // Asserted, not just expected, because back() on an empty queue is undefined.
  ASSERT_FALSE(Engine::ScriptableRenderer::Default().activeRenderPassQueue().empty());
  EXPECT_EQ(Engine::ScriptableRenderer::Default().activeRenderPassQueue().back()->profilingName, "BackgroundPicture");
  EXPECT_NE(Run("kept.AddRenderPasses(null, { value: new host.Engine.RenderingData() }); return 'no error';")
                .find("needs a renderer"),
            std::string::npos);
  EXPECT_EQ(Run("host.BackgroundPictureFeature.Ins = null; return String(host.BackgroundPictureFeature.Ins);"), "null");
}

TEST_F(RenderFeatureBindings, ADistortionFeatureBecomesInsWhenBuiltAndTakesItsCamera) {
  auto* camera = Engine::GameObject::Create("ripples")->AddComponent<Engine::Camera>();
  auto* asset = DistortionFeature::Ins;
  // Construction alone leaves Ins as it was; d is Ins only after the Create and SetActive calls
  // below.
  EXPECT_EQ(Run("globalThis.d = new host.DistortionFeature(); return String(host.DistortionFeature.Ins === d);"), "false");
  EXPECT_EQ(DistortionFeature::Ins, asset);
  Env().DeclareShape<std::string(Engine::Camera*)>();
  auto give = Eval<JS::Callback<std::string(Engine::Camera*)>>(
      "(cam) => { d.Create(); d.SetActive(true, cam);"
      " return [host.DistortionFeature.Ins === d, d.isActive, d.camera === cam].join(); }");
  EXPECT_EQ(give(camera), "true,true,true");
  EXPECT_EQ(DistortionFeature::Ins->camera.get(), camera);
  // The one-argument form keeps the camera that the earlier call passed in.
  EXPECT_EQ(Run("d.SetActive(false); return [d.isActive, d.camera !== null].join();"), "false,true");
  EXPECT_EQ(Run("d.SetActive('x', 1, 2); return 'no error';"), "invalid arguments to SetActive");
}

TEST_F(RenderFeatureBindings, CameraHelpersOfferWhatTheirScriptSurfacesList) {
  // typeof yields "undefined" instead of throwing, so this shows that Start and glowMat cannot be
  // reached from a script.
  EXPECT_EQ(Run("var g = new host.CameraGyroscope(); var f = new host.MainPageFresnelEffect();"
                "f.EnableShipFresnelEffect(); f.DisableShipFresnelEffect();"
                "return [g instanceof host.CameraGyroscope, typeof g.Start, typeof f.glowMat].join();"),
            "true,undefined,undefined");
}

}  // namespace
