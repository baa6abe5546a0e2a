// The circular sweep, the light streak and the click markers of the interface.
#include "RenderFixture.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/task/TaskWaits.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIPackage.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITexture.h"
#include "render/ClickEffectManager.h"
#include "render/FlashCircle.h"
#include "render/FlashImage.h"

namespace {
using namespace Engine;
using namespace Engine::UI;

// The effects run on the hub's update event, so the tests count its handlers to see whether a
// sweep is running.
class InterfaceEffects : public RenderTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    hub = Hub();
  }
  void TearDown() override {
    UIPackage::RemoveAllPackages();
    RenderFixture::TearDown();
  }
  // An image on the stage with a texture object for a part of an atlas.
  std::shared_ptr<UIImage> OnStage(bool loaded = true) {
    auto icon = std::make_shared<UIImage>();
    auto texture = std::make_shared<UITexture>(64, 64);
    // The part starts at (0.25, 0.5) and is 0.5 by 0.25 in size. Its middle is (0.25 + 0.25, 0.5 +
    // 0.125) = (0.5, 0.625), which the sweep test expects as its centre; the streak test expects
    // the size instead.
    texture->uvRect = Rect(0.25f, 0.5f, 0.5f, 0.25f);
    // Left out, the texture object exists but has no pixels yet, which is what Run has to wait
    // for.
    if (loaded) texture->Reload(std::make_shared<Texture2D>(64, 64), nullptr);
    icon->image().set_texture(texture);
    // The image gets a material of its own, so a test can tell it from an effect's.
    icon->image().material = std::make_shared<Material>(Shader::Find("Wuixkit/Image"));
    UIRoot::Ins().AddChild(icon);
    return icon;
  }
  static float Angle(const FlashCircle& c) { return c.material->GetFloat("_Angle"); }

  GameManager* hub = nullptr;
};

TEST_F(InterfaceEffects, TheSweepTurnsByItsSpeedFromTheHubAndWrapsAtAFullTurn) {
  auto icon = OnStage();
  auto circle = std::make_shared<FlashCircle>(icon->imageShared(), 0.8f);
  EXPECT_NE(circle->material, icon->image().material);  // a copy of the image's own
  circle->Speed = 90;
  // The texture is loaded, so Run finishes within the call and needs no frame.
  auto run = circle->Run();
  EXPECT_TRUE(run.IsCompleted());
  EXPECT_EQ(icon->image().shader(), "Wuixkit/Circle");
  EXPECT_EQ(icon->image().material, circle->material);
  EXPECT_FLOAT_EQ(circle->material->GetFloat("_Max"), 0.8f);
  EXPECT_EQ(circle->material->GetVector("_Center"), Vector4(0.5f, 0.625f, 0, 0));
  EXPECT_EQ(hub->UpdateHandlerCount(), 1u);

  circle->Run();  // already sweeping: nothing more
  circle->StartUpdate();
  EXPECT_EQ(hub->UpdateHandlerCount(), 1u);
  // One second at 90 degrees per second takes the angle from a full turn down to 360 - 90 = 270.
  // The 12 steps after it add 270 degrees, which makes 360 in all and brings the angle back to
  // 360.
  Step(0.25f, 4);
  EXPECT_NEAR(Angle(*circle), 270, 1e-3f);
  Step(0.25f, 12);
  EXPECT_NEAR(Angle(*circle), 360, 1e-3f);  // the remainder of 360 is 0

  icon->RemoveFromParent();  // off the stage: the sweep leaves the hub
  EXPECT_EQ(hub->UpdateHandlerCount(), 0u);
  // Back on the stage, so that StartUpdate has an image to sweep and Stop has something to end.
  UIRoot::Ins().AddChild(icon);
  circle->StartUpdate();
  circle->Stop();
  // Stop clears the image's material; it does not put the earlier one back, as the streak's Stop
  // does.
  EXPECT_EQ(icon->image().material, nullptr);
  EXPECT_EQ(hub->UpdateHandlerCount(), 0u);

  // Observes the material without owning it, so it turns null when the material is destroyed.
  Ref<Material> material(circle->material.get());
  // Started again first, so that Dispose is called on a running sweep.
  circle->StartUpdate();
  circle->Dispose();
  Step();
  EXPECT_EQ(hub->UpdateHandlerCount(), 0u);
  EXPECT_TRUE(icon->image().isDisposed());
  EXPECT_EQ(material, nullptr);
}

TEST_F(InterfaceEffects, TheSweepWaitsForItsTextureInStepsOfSixtyMilliseconds) {
  auto icon = OnStage(false);
  // A material passed in is used as it is. Its shader stays until the texture has loaded, and only
  // then becomes the circle shader.
  auto circle = std::make_shared<FlashCircle>(icon->imageShared(), 1.0f, std::make_shared<Material>(Shader::Find("Own")));
  auto run = circle->Run();
  EXPECT_EQ(icon->image().material, circle->material);  // given at once
  EXPECT_EQ(icon->image().shader(), "Own");
  int waits = 0;
  // Frames end at 75, 150 and 225 ms. The texture arrives before the third, whose wait then finds
  // it, so the loop stops at 3; the limit of 10 keeps a Run that never ends from hanging the test.
  for (; waits < 10 && !run.IsCompleted(); ++waits) {
    if (waits == 2) icon->image().texture()->Reload(std::make_shared<Texture2D>(8, 8), nullptr);  // at 150 ms
    Step(0.075f);  // each frame passes one 60 ms wait
  }
  EXPECT_TRUE(run.IsCompleted());
  EXPECT_EQ(waits, 3);
  EXPECT_EQ(icon->image().shader(), "Wuixkit/Circle");
  EXPECT_EQ(hub->UpdateHandlerCount(), 1u);

  // Given up when the texture goes while waiting; no texture at all: done at once.
  auto other = OnStage(false);
  auto gone = std::make_shared<FlashCircle>(other->imageShared(), 1.0f);
  auto waiting = gone->Run();
  // The wait ends quietly when its texture is disposed: the task completes without a fault and the
  // circle shader is never set.
  other->image().texture()->Dispose();
  Step(0.075f);
  EXPECT_TRUE(waiting.IsCompleted());
  EXPECT_FALSE(waiting.IsFaulted());
  EXPECT_NE(other->image().shader(), "Wuixkit/Circle");
  // This image has neither texture nor material, so there is nothing to wait for, but the sweep
  // material is still handed over.
  auto bare = std::make_shared<FlashCircle>(std::make_shared<Image>(), 1.0f);
  EXPECT_TRUE(bare->Run().IsCompleted());
  EXPECT_EQ(bare->image->material->shader()->name(), "Wuixkit/Circle");  // a new sweep material, given
}

TEST_F(InterfaceEffects, TheStreakTakesItsParametersAndGivesTheImageItsMaterialBack) {
  auto icon = OnStage();
  auto own = icon->image().material;
  auto flash = std::make_shared<FlashImage>(icon->imageShared());
  // The constructor remembers the image's material, and Stop gives it back. Until Run the image
  // keeps its own.
  EXPECT_EQ(flash->srcMat, own);
  EXPECT_EQ(flash->material->shader()->name(), "Wuixkit/Flash");
  EXPECT_EQ(flash->material->GetVector("_Center"), Vector4(0.5f, 0.25f, 0, 0));  // the UV size
  flash->SetFlashArg(30, 0.2f, 2, 0.5f, "#80FF0000");
  EXPECT_FLOAT_EQ(flash->material->GetFloat("_Angle"), 30);
  EXPECT_FLOAT_EQ(flash->material->GetFloat("_Width"), 0.2f);
  EXPECT_FLOAT_EQ(flash->material->GetFloat("_Interval"), 2);
  EXPECT_FLOAT_EQ(flash->material->GetFloat("_Duration"), 0.5f);
  // The colour string puts alpha first: 80 is 128 of 255, then FF for red and 00 for green and
  // blue.
  EXPECT_EQ(flash->material->GetColor("_FlowColor"), Color(1, 0, 0, 128 / 255.0f));
  flash->Run();
  EXPECT_EQ(icon->image().material, flash->material);
  flash->Stop();
  EXPECT_EQ(icon->image().material, own);

  // Off the stage but not disposed: the flash material stays.
  Ref<Material> material(flash->material.get());
  icon->RemoveFromParent();
  // 200 ms, twice the delay after which a disposed image's flash material goes.
  Step(0.05f, 4);
  EXPECT_NE(material, nullptr);
  // Disposed: it goes 100 ms later.
  UIRoot::Ins().AddChild(icon);
  icon->Dispose();
  // 50 ms after the disposal is still inside the 100 ms delay; the three steps below bring it to
  // 200 ms.
  Step(0.05f);
  EXPECT_NE(material, nullptr);
  Step(0.05f, 3);
  EXPECT_EQ(material, nullptr);

  FlashImage blank;
  blank.SetFlashArg(1, 1, 1, 1, "#FFFFFF");  // no image: nothing
  EXPECT_EQ(blank.material, nullptr);
}

TEST_F(InterfaceEffects, TouchesLiftedInAFrameShowMarkersAtThePointerAndComeBackToThePool) {
  Screen::SetResolution(1080, 1920, true);
  auto* manager = GameObject::Create("clicks")->AddComponent<ClickEffectManager>();
  // The touch begins and ends in separate frames, since a marker belongs to the lift and not to
  // the press.
  Input::InjectTouch(1, TouchPhase::Began, {100, 100});
  Step();
  Input::InjectTouch(1, TouchPhase::Ended, {100, 100});
  Step();
  EXPECT_EQ(UIRoot::Ins().numChildren(), 0);  // no package "Common": nothing shown

  UIPackage::AddPackage("Common", R"({"items": {"ClickEffect": {"kind": "component", "size": [40, 40],
      "transitions": [{"name": "t0", "items": [{"time": 0, "property": "width", "from": 20, "to": 40, "duration": 0.3}]}]}}})");
  // A plain child takes the first place, so the markers are the children from index 1 on and the
  // count is 1 + 2 = 3.
  auto other = std::make_shared<UIComponent>();
  UIRoot::Ins().AddChild(other);
  // The pointer's Y counts from the bottom and the interface's from the top: 1920 - 1720 = 200.
  Input::MoveMouse({300, 1720});
  Input::InjectTouch(1, TouchPhase::Began, {10, 10});
  Input::InjectTouch(2, TouchPhase::Began, {900, 900});
  Step();
  Input::InjectTouch(1, TouchPhase::Ended, {10, 10});
  Input::InjectTouch(2, TouchPhase::Ended, {900, 900});
  Step();
  ASSERT_EQ(UIRoot::Ins().numChildren(), 3);
  std::vector<std::shared_ptr<UIObject>> markers(UIRoot::Ins().children().begin() + 1, UIRoot::Ins().children().end());
  for (const auto& m : markers) {
    EXPECT_TRUE(m->visible);
    EXPECT_FLOAT_EQ(m->scaleX, 0.8f);
    EXPECT_FALSE(m->touchable);
    EXPECT_FLOAT_EQ(m->x, 300);  // both at the pointer, not at their touches
    EXPECT_FLOAT_EQ(m->y, 200);
  }
  // 0.4 s is longer than the 0.3 s transition, after which a marker is hidden and returned to the
  // pool.
  Step(0.2f, 2);
  for (const auto& m : markers) EXPECT_FALSE(m->visible);
  EXPECT_EQ(manager->objectPool->pool.size(), 2u);

  // A marker from the pool comes back on top, visible and at scale 0.8.
  markers[0]->SetScale(1, 1);
  // Added again to stand above the markers, so a reused marker that kept its old place would not
  // be last.
  UIRoot::Ins().AddChild(other);
  // Read before Play, which takes this marker out of the pool.
  const auto next = manager->objectPool->pool.top();
  manager->Play();
  EXPECT_EQ(UIRoot::Ins().children().back(), next);
  EXPECT_TRUE(UIRoot::Ins().children().back()->visible);
  EXPECT_FLOAT_EQ(UIRoot::Ins().children().back()->scaleX, 0.8f);
  EXPECT_EQ(manager->objectPool->pool.size(), 1u);
  EXPECT_EQ(UIRoot::Ins().numChildren(), 3);  // markers stay hidden children of the root
}

}  // namespace
