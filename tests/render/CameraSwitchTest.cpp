/*
 * Exercises the switches that adjust a camera when the device performance tier changes. Each test
 * builds cameras with a culling mask and recorded settings, fires the tier event, then reads the
 * camera data and the planar shadow feature back. Ordinary cameras lose shadows at Low and get
 * their recorded setting back at Mid and High, while a camera whose mask holds the Bullet or UI
 * layer keeps its own. The tier, the event, the shadow feature and the layer names are global
 * state, so the fixture puts the level and the layer names back around the tests.
 */
#include <gtest/gtest.h>

#include "core/DevicePerformanceUtil.h"
#include "engine/loop/Engine.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/scene/GameObject.h"
#include "render/PlanarShadowRenderFeature.h"
#include "render/PostEffectSwitch.h"
#include "render/RenderShadowSwitch.h"

namespace {
using Level = DevicePerformanceLevel;

class CameraSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    DevicePerformanceUtil::curLevel = Level::High;
    ASSERT_NE(PlanarShadowRenderFeature::Ins, nullptr);
    // Starts off, so a later active state can only come from a switch under test.
    PlanarShadowRenderFeature::Ins->SetActive(false);
  }
  void TearDown() override {
    Engine::Reset();
    DevicePerformanceUtil::curLevel = Level::Low;
    // One test blanks the UI layer's name; without this the next tests would look it up in vain.
    Engine::LayerMask::ResetLayerNames();
  }
  // A camera as the scene hook finds it, with the two switches added the way the hook adds them.
  static Engine::PipelineCameraData* Camera(int cullingMask, bool shadows, bool post = true) {
    auto* go = Engine::GameObject::Create("cam");
    go->AddComponent<Engine::Camera>()->set_cullingMask(cullingMask);
    auto* data = go->AddComponent<Engine::PipelineCameraData>();
    // Both settings are written before the switches are added, because the switches record what
    // they find on the camera.
    data->set_renderShadows(shadows);
    data->set_renderPostProcessing(post);
    go->AddComponent<PostEffectSwitch>();
    go->AddComponent<Util::RenderShadowSwitch>();
    return data;
  }
  // Needs a layer name that exists: a negative index would make the shift undefined.
  static int Bit(const char* layer) { return 1 << Engine::LayerMask::NameToLayer(layer); }
};

TEST_F(CameraSwitchTest, ShadowsFollowTheTierOnOrdinaryCameras) {
  auto* on = Camera(Bit("Default"), true);
  auto* off = Camera(Bit("Default"), false);
  EXPECT_TRUE(on->renderShadows());  // applied at once: High keeps the recorded switch
  EXPECT_TRUE(PlanarShadowRenderFeature::Ins->isActive());
  // Low stands between Mid and High, so both tiers have to bring the shadows back from off.
  struct Step {
    Level tier;
    bool onCamera;
  } steps[] = {{Level::Low, false}, {Level::Mid, true}, {Level::Low, false}, {Level::High, true}};
  for (const Step& s : steps) {
    // Cleared in each round, so the last check proves that this very event turned the feature on,
    // at Low too.
    PlanarShadowRenderFeature::Ins->SetActive(false);
    DevicePerformanceUtil::onSettingChanged.Invoke(s.tier);
    EXPECT_EQ(on->renderShadows(), s.onCamera) << static_cast<int>(s.tier);
    EXPECT_FALSE(off->renderShadows());  // never above its recorded switch
    EXPECT_TRUE(PlanarShadowRenderFeature::Ins->isActive());
  }
}

TEST_F(CameraSwitchTest, CamerasDrawingBulletOrUiKeepTheirShadowSetting) {
  // Set before the cameras exist, since a switch already applies the current tier when it is
  // added.
  DevicePerformanceUtil::curLevel = Level::Low;
  ASSERT_GE(Engine::LayerMask::NameToLayer("Bullet"), 0);
  ASSERT_GE(Engine::LayerMask::NameToLayer("UI"), 0);
  auto* bullet = Camera(Bit("Default") | Bit("Bullet"), true);
  auto* ui = Camera(Bit("UI"), true);
  for (Level tier : {Level::Low, Level::Mid, Level::High, Level::Low}) {
    DevicePerformanceUtil::onSettingChanged.Invoke(tier);
    EXPECT_TRUE(bullet->renderShadows());
    EXPECT_TRUE(ui->renderShadows());
  }
  // Cameras that keep their setting leave the feature alone as well, through creation and all four
  // events.
  EXPECT_FALSE(PlanarShadowRenderFeature::Ins->isActive());
}

TEST_F(CameraSwitchTest, AMissingLayerNameLooksAtLayer31) {
  // With the name blanked the lookup of UI fails, and the failed index picks bit 31 of the mask.
  Engine::LayerMask::SetLayerName(Engine::LayerMask::NameToLayer("UI"), "");
  DevicePerformanceUtil::curLevel = Level::Low;
  auto* everything = Camera(-1, true);                            // holds bit 31
  auto* low = Camera(Bit("Default"), true);                       // does not
  EXPECT_TRUE(everything->renderShadows());
  EXPECT_FALSE(low->renderShadows());
}

TEST_F(CameraSwitchTest, PostEffectSwitchRecordsAndLeavesTheCameraAlone) {
  auto* data = Camera(Bit("Default"), true, true);
  auto* post = data->GetComponent<PostEffectSwitch>();
  EXPECT_EQ(post->mCamera.get(), data);
  EXPECT_TRUE(post->defaultState);
  // Low is the tier that cuts shadows on ordinary cameras, yet post-processing stays on.
  DevicePerformanceUtil::onSettingChanged.Invoke(Level::Low);
  EXPECT_TRUE(data->renderPostProcessing());
}

TEST_F(CameraSwitchTest, SwitchesLeaveTheTierEventWhenDestroyed) {
  // Compared as a difference, so listeners that were there before do not matter.
  const auto before = DevicePerformanceUtil::onSettingChanged.size();
  auto* data = Camera(Bit("Default"), true);
  EXPECT_EQ(DevicePerformanceUtil::onSettingChanged.size(), before + 2);
  // Destroyed at once and not at the end of a frame, so the listener count can be read on the next
  // line.
  Engine::Object::DestroyImmediate(data->gameObject());
  EXPECT_EQ(DevicePerformanceUtil::onSettingChanged.size(), before);
  DevicePerformanceUtil::onSettingChanged.Invoke(Level::Mid);  // reaches nothing freed
}

TEST_F(CameraSwitchTest, ShadowSwitchWithoutCameraDataDoesNothing) {
  auto* go = Engine::GameObject::Create("bare");
  go->AddComponent<Engine::Camera>();
  auto* shadow = go->AddComponent<Util::RenderShadowSwitch>();
  // No pipeline camera data was added, so the reference stays null and the tier event must get
  // past it.
  EXPECT_EQ(shadow->mCamera.get(), nullptr);
  DevicePerformanceUtil::onSettingChanged.Invoke(Level::Mid);
  EXPECT_FALSE(PlanarShadowRenderFeature::Ins->isActive());
}

}  // namespace
