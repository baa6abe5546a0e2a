// Display objects of the interface toolkit: the stage and its events, coordinates, images,
// graphs with native objects, texture parts and the small helpers.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/DisplayObject.h"
#include "engine/ui/ToolSet.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIPackage.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITexture.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

class UIDisplay : public EngineTest::SceneFixture {
 protected:
  // Packages sit in a static registry, so they would carry over into the next test. They are
  // removed before the base class takes down its part.
  void TearDown() override {
    UIPackage::RemoveAllPackages();
    SceneFixture::TearDown();
  }
  // Counts the stage events of a display object.
  struct Listener {
    // The callbacks keep the address of the listener, so it must not be copied or moved while its
    // display object can still raise events.
    int added = 0, removed = 0;
    explicit Listener(DisplayObject& d) {
      d.onAddedToStage.Add([this](EventContext& e) {
        EXPECT_EQ(e.type, "onAddedToStage");
        ++added;
      });
      d.onRemovedFromStage.Add([this](EventContext&) { ++removed; });
    }
  };
};

TEST_F(UIDisplay, DisplayObjectsHearWhenTheirObjectJoinsAndLeavesTheStage) {
  auto panel = std::make_shared<UIComponent>();
  auto icon = std::make_shared<UIImage>();
  panel->AddChild(icon);
  Listener image(icon->image());
  Listener container(*panel->displayObject());
  EXPECT_FALSE(icon->onStage());
  UIRoot::Ins().AddChild(panel);
  EXPECT_TRUE(icon->onStage());
  EXPECT_TRUE(icon->image().onStage());
  EXPECT_EQ(image.added, 1);
  EXPECT_EQ(container.added, 1);
  UIRoot::Ins().AddChild(panel);  // already there: it moves to the top, stays on the stage
  // Adding a child that is already there counts as leaving and joining again, so both counts go up
  // by one although the panel ends where it was, on the stage.
  EXPECT_EQ(image.added, 2);
  EXPECT_EQ(image.removed, 1);

  auto graph = std::make_shared<UIGraph>();
  panel->AddChild(graph);
  auto native = std::make_shared<Image>();
  Listener nativeEvents(*native);
  // The graph is already on the stage, so the native object joins at once, without waiting for the
  // panel to be added again.
  graph->SetNativeObject(native);
  EXPECT_EQ(nativeEvents.added, 1);
  EXPECT_TRUE(native->onStage());
  // Leaving passes down through the levels, from panel to graph to native object, and reaches the
  // icon's image too.
  panel->RemoveFromParent();
  EXPECT_EQ(nativeEvents.removed, 1);
  EXPECT_EQ(image.removed, 2);
  UIRoot::Ins().AddChild(panel);
  graph->SetNativeObject(nullptr);  // leaves the stage with the graph's hand
  EXPECT_EQ(nativeEvents.removed, 2);
  EXPECT_FALSE(native->onStage());

  icon->Dispose();
  EXPECT_EQ(image.removed, 3);
  EXPECT_TRUE(icon->image().isDisposed());
  // After disposal displayObject() gives null, while image() still answers and can be asked
  // whether it is disposed.
  EXPECT_EQ(icon->displayObject(), nullptr);  // a disposed object has none
}

TEST_F(UIDisplay, PointsAndRectanglesPassThroughParentsAndTheRootScale) {
  UIRoot::Ins().SetScreenSize(2160, 3840);
  UIRoot::Ins().SetContentScaleFactor(1080, 1920);  // scale 2
  auto panel = std::make_shared<UIComponent>();
  panel->SetXY(100, 50);
  panel->SetScale(0.5f, 0.5f);
  auto child = std::make_shared<UIImage>();
  child->SetXY(20, 40);
  child->SetSize(200, 100);
  panel->AddChild(child);
  UIRoot::Ins().AddChild(panel);
  // Each parent scales first and then shifts: (10, 10) is (30, 50) in the panel, (15, 25) after
  // its scale of 0.5, (115, 75) in the root and (230, 150) on the screen.
  EXPECT_EQ(child->LocalToGlobal({10, 10}), Vector2((100 + (20 + 10) * 0.5f) * 2, (50 + (40 + 10) * 0.5f) * 2));
  EXPECT_EQ(child->GlobalToLocal(child->LocalToGlobal({7, 3})), Vector2(7, 3));
  EXPECT_EQ(UIRoot::Ins().GlobalToLocal({500, 300}), Vector2(250, 150));

  auto other = std::make_shared<UIImage>();
  other->SetXY(110, 70);
  UIRoot::Ins().AddChild(other);
  // The child's whole box in the other's space.
  const Rect r = child->displayObject()->TransformRect(Rect(0, 0, 200, 100), other->displayObject());
  EXPECT_FLOAT_EQ(r.x, 100 + 10 - 110);
  EXPECT_FLOAT_EQ(r.y, 50 + 20 - 70);
  EXPECT_FLOAT_EQ(r.width, 100);
  EXPECT_FLOAT_EQ(r.height, 50);
}

TEST_F(UIDisplay, PackagesMakeImagesWithTheirPictureAndGraphs) {
  UIPackage::AddPackage("Art", R"({"items": {
      "frame": {"kind": "texture", "size": [64, 32]},
      "Card": {"kind": "component", "children": [
        {"name": "bg", "kind": "image", "src": "ui://Art/frame", "size": [300, 120], "scale9": [8, 8, 48, 16]},
        {"name": "model", "kind": "graph", "size": [300.7, 200.2]}]}}})");
  auto card = std::dynamic_pointer_cast<UIComponent>(UIPackage::CreateObject("Art", "Card"));
  ASSERT_TRUE(card);
  auto bg = card->GetChildAs<UIImage>("bg");
  ASSERT_TRUE(bg);
  ASSERT_NE(bg->image().texture(), nullptr);
  EXPECT_EQ(bg->image().texture()->width(), 64);
  ASSERT_TRUE(bg->image().scale9Grid.has_value());
  EXPECT_EQ(*bg->image().scale9Grid, Rect(8, 8, 48, 16));
  // The picture is 64 wide, but the image takes the 300 given to its object in the description.
  EXPECT_FLOAT_EQ(bg->image().width(), 300);  // its object's size
  EXPECT_EQ(bg->image().shader(), "Wuixkit/Image");
  auto model = card->GetChildAs<UIGraph>("model");
  ASSERT_TRUE(model);
  // The fraction is kept: sizes are not rounded to whole units.
  EXPECT_FLOAT_EQ(model->width, 300.7f);
  // Registering does not look up the picture a child refers to. The missing one shows up only when
  // the component is created.
  UIPackage::AddPackage("Bad", R"({"items": {"C": {"children": [{"kind": "image", "src": "ui://Art/none"}]}}})");
  EXPECT_THROW(UIPackage::CreateObject("Bad", "C"), std::invalid_argument);
}

TEST_F(UIDisplay, TexturePartsShareTheirRootsEngineTexture) {
  auto atlas = std::make_shared<UITexture>(std::make_shared<Texture2D>(512, 256));
  EXPECT_EQ(atlas->width(), 512);
  // The rectangle is given in fractions of the atlas: 0.25 x 512 = 128 across and 0.25 x 256 = 64
  // up. Since the part is stored turned, its own width and height are these two swapped.
  auto part = std::make_shared<UITexture>(atlas, Rect(0.5f, 0.5f, 0.25f, 0.25f), true);
  EXPECT_EQ(part->nativeTexture(), atlas->nativeTexture());
  EXPECT_EQ(&part->root(), atlas.get());
  EXPECT_TRUE(part->rotated);
  EXPECT_EQ(part->width(), 64);  // stored turned: 128 across and 64 up in the atlas
  EXPECT_EQ(part->height(), 128);
  EXPECT_EQ(part->originalSize(), Vector2(64, 128));
  // The part holds no picture of its own and reads through its root, so disposing of the atlas
  // empties the part as well.
  atlas->Dispose();
  EXPECT_TRUE(part->root().isDisposed());
  EXPECT_EQ(part->nativeTexture(), nullptr);

  auto target = std::make_shared<RenderTexture>(300, 200, 24);
  UITexture view(target);
  EXPECT_EQ(view.nativeTexture(), target);
  EXPECT_EQ(view.width(), 300);
}

TEST_F(UIDisplay, TheToolSetReadsHtmlColoursAndTurnsUVs) {
  EXPECT_EQ(ToolSet::ConvertFromHtmlColor("#FF8000"), Color(1, 128 / 255.0f, 0, 1));
  // Eight digits put the alpha first: 80 is 128 of 255, followed by full red.
  EXPECT_EQ(ToolSet::ConvertFromHtmlColor("#80ff0000"), Color(1, 0, 0, 128 / 255.0f));
  // Text that is not # with six or eight hex digits gives opaque black and does not throw.
  for (const char* bad : {"", "FF8000", "#FF80", "#GG0000", "#1234567"})
    EXPECT_EQ(ToolSet::ConvertFromHtmlColor(bad), Color(0, 0, 0, 1)) << bad;
  std::vector<Vector2> uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  // Within the rectangle a point (u, v) goes to (1 - v, u), so (0, 1) becomes (0, 0).
  ToolSet::RotateUV(uv, Rect(0, 0, 1, 1));
  EXPECT_EQ(uv, (std::vector<Vector2>{{1, 0}, {0, 0}, {0, 1}, {1, 1}}));
  std::vector<Vector2> inside = {{0.5f, 0.25f}};
  // The turn is taken relative to the rectangle: its corner is (0, 0) inside, turns to (1, 0), and
  // lands at 0.5 + 0.5 = 1 across and 0.25 up.
  ToolSet::RotateUV(inside, Rect(0.5f, 0.25f, 0.5f, 0.5f));
  EXPECT_EQ(inside[0], Vector2(1, 0.25f));
}

TEST_F(UIDisplay, ADisplayObjectsSceneObjectComesOnFirstUseAndGoesWithIt) {
  auto icon = std::make_shared<UIImage>();
  icon->name = "coin";
  GameObject* go = icon->image().gameObject();
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name(), "coin");
  EXPECT_EQ(icon->image().gameObject(), go);
  // The raw pointer cannot tell that its object is gone, whereas a Ref compares equal to null from
  // then on.
  Ref<GameObject> ref(go);
  icon->Dispose();
  Step();
  EXPECT_EQ(ref, nullptr);
  // Asking again after disposal must not create a new scene object.
  EXPECT_EQ(icon->image().gameObject(), nullptr);
}

}  // namespace
