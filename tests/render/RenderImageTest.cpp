// The model view in an interface graph: its texture, its renders while on the stage, the
// model and its turn, the background cut from interface images, and disposal.
#include "RenderFixture.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UITimers.h"
#include "render/RenderImage.h"

namespace {
using namespace Engine;
using namespace Engine::UI;

// Tests the view that renders a 3D model into a texture shown inside an interface graph. SetUp
// builds what a RenderImage needs: a holder graph, a scene root and a camera. Putting the holder
// on the UIRoot starts the renders and taking it off stops them, so the tests choose when to add
// it and count renders while stepping the clock. Background tests place pictures with Picture,
// hand them to the view and compare the resulting mesh through BackgroundMesh and ExpectUVs.
class RenderImageTest : public RenderTest::RenderFixture {
 protected:
  void SetUp() override {
    // The base must run first: it resets the engine, which would otherwise drop the objects made
    // below.
    RenderFixture::SetUp();
    holder = std::make_shared<UIGraph>();
    // Fractional on purpose: the texture size must come out as 300 x 200, so 300.7 is cut and not
    // rounded up.
    holder->SetSize(300.7f, 200.2f);
    root = GameObject::Create("UI3D");
    root->set_layer(5);
    camera = NewCamera("ModelCamera");
    // The background is later expected at this distance.
    camera->set_farClipPlane(500);
  }
  // An interface image of that size at that place with a texture object of that UV rectangle.
  static std::shared_ptr<UIImage> Picture(Rect place, Rect uv, std::optional<Rect> grid = {}, bool rotated = false) {
    auto picture = std::make_shared<UIImage>();
    picture->SetXY(place.x, place.y);
    picture->SetSize(place.width, place.height);
    // The 100 x 50 source size matters to the nine-grid case, where border pixels are turned into
    // UV fractions.
    auto texture = std::make_shared<UITexture>(std::make_shared<Texture2D>(100, 50));
    texture->uvRect = uv;
    texture->rotated = rotated;
    picture->image().set_texture(texture);
    picture->image().scale9Grid = grid;
    UIRoot::Ins().AddChild(picture);
    return picture;
  }
  const Mesh& BackgroundMesh(const RenderImage& view) {
    auto* filter = view.background()->gameObject()->GetComponent<MeshFilter>();
    // Throws because a reference cannot report a missing mesh; the test then fails with a message
    // instead of reading through null.
    if (!filter || !filter->sharedMesh()) throw std::logic_error("no background mesh");
    return *filter->sharedMesh();
  }
  static void ExpectUVs(const std::vector<Vector2>& uv, std::vector<Vector2> expected) {
    // A wrong count leaves this helper before the loop can index past the shorter list. The
    // calling test still runs on.
    ASSERT_EQ(uv.size(), expected.size());
    for (std::size_t i = 0; i < uv.size(); ++i) {
      EXPECT_NEAR(uv[i].x, expected[i].x, 1e-4f) << i;
      EXPECT_NEAR(uv[i].y, expected[i].y, 1e-4f) << i;
    }
  }

  std::shared_ptr<UIGraph> holder;
  GameObject* root = nullptr;
  Camera* camera = nullptr;
};

TEST_F(RenderImageTest, TheViewRendersItsPrivateSceneIntoATextureWhileOnTheStage) {
  RenderImage view(holder, root, camera);
  // The constructor switches the camera off, so the render counts below come from the view's own
  // calls.
  EXPECT_FALSE(camera->enabled());
  EXPECT_EQ(holder->nativeObject(), view.image());
  Transform* top = root->transform()->Find("RenderImage");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->Find("model_root"), view.modelRoot());
  EXPECT_EQ(top->Find("background"), view.background());
  for (auto* t : {top, view.modelRoot(), view.background()}) EXPECT_EQ(t->gameObject()->layer(), 5);
  EXPECT_EQ(view.renderTexture(), nullptr);  // off the stage: nothing made yet
  // No timer is registered off the stage, which is why a hidden view costs no renders.
  EXPECT_EQ(UITimers::count(), 0);

  UIRoot::Ins().AddChild(holder);
  const auto& rt = view.renderTexture();
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->width(), 300);
  EXPECT_EQ(rt->height(), 200);
  EXPECT_EQ(rt->depth(), 24);
  EXPECT_EQ(rt->format(), RenderTextureFormat::DefaultHDR);
  EXPECT_EQ(rt->antiAliasing(), 1);
  EXPECT_EQ(rt->filterMode(), FilterMode::Bilinear);
  EXPECT_EQ(rt->anisoLevel(), 0);
  EXPECT_FALSE(rt->useMipMap());
  EXPECT_EQ(view.image()->texture()->nativeTexture(), rt);
  EXPECT_EQ(view.image()->blendMode, BlendMode::Off);
  // No Step has run since the holder was added: entering the stage renders immediately, so the
  // picture is there from the start.
  EXPECT_EQ(camera->renderCount(), 1);  // once at once
  EXPECT_EQ(rt->drawing().clears, 1);
  // Cleared to fully transparent, leaving the interface behind the model visible once blending is
  // on.
  EXPECT_EQ(rt->drawing().lastClearColor, Color(0, 0, 0, 0));
  EXPECT_EQ(rt->drawing().cameraRenders, 1);
  EXPECT_EQ(RenderTexture::active(), nullptr);  // the active target comes back

  Step(0.1f, 3);
  EXPECT_EQ(camera->renderCount(), 4);  // once per frame, by hand: the camera stays off
  EXPECT_FALSE(camera->enabled());
  holder->RemoveFromParent();
  Step(0.1f, 3);
  // Three more frames off the stage add nothing to the 4 renders counted so far.
  EXPECT_EQ(camera->renderCount(), 4);
  const RenderTexture* kept = rt.get();
  UIRoot::Ins().AddChild(holder);
  EXPECT_EQ(view.renderTexture().get(), kept);  // reused
  // Coming back renders at once again, 4 + 1, into the texture kept from before.
  EXPECT_EQ(camera->renderCount(), 5);
  view.Blend();
  EXPECT_EQ(view.image()->blendMode, BlendMode::Normal);
}

TEST_F(RenderImageTest, TheModelSitsUnderTheRootAndTurnsPerRenderedFrame) {
  // Here the holder is on the stage before the view exists, the reverse of the test above.
  UIRoot::Ins().AddChild(holder);
  RenderImage view(holder, root, camera);
  auto* hero = GameObject::Create("hero");
  auto* sword = GameObject::Create("sword");
  sword->transform()->SetParent(hero->transform());
  sword->SetActive(false);
  // A position and scale away from the defaults show that LoadModel resets both.
  hero->transform()->set_localPosition({3, 4, 5});
  hero->transform()->set_localScale({2, 2, 2});
  view.LoadModel(hero);
  EXPECT_EQ(hero->transform()->parent(), view.modelRoot());
  EXPECT_EQ(hero->transform()->localPosition(), Vector3::zero);
  EXPECT_EQ(hero->transform()->localScale(), Vector3::one);
  EXPECT_EQ(hero->layer(), 5);
  EXPECT_EQ(sword->layer(), 5);  // inactive ones too

  view.StartRotate(2);
  Step(0.1f, 3);
  // 2 degrees for each of 3 rendered frames gives 6. The turn counts frames and not seconds; 0.3 s
  // at 2 degrees a second would give 0.6.
  EXPECT_NEAR(view.modelRoot()->localEulerAngles().y, 6, 1e-3f);
  // A Ref compares equal to null once its object is destroyed, so it can be checked safely where a
  // raw pointer could not.
  Ref<GameObject> first(hero);
  view.LoadModel(GameObject::Create("villain"));
  Step();
  EXPECT_EQ(first, nullptr);  // the model before is destroyed
  EXPECT_EQ(view.rotating(), 0);  // and the turn stopped with it
  view.StartRotate(1);
  view.UnloadModel();
  view.UnloadModel();  // no model: the turn stops all the same
  EXPECT_EQ(view.rotating(), 0);
  EXPECT_EQ(view.model(), nullptr);
  view.LoadModel(nullptr);
  EXPECT_EQ(view.model(), nullptr);
}

TEST_F(RenderImageTest, ABackgroundImageCoveringTheViewGivesItsUVsAndAClipSpaceQuad) {
  UIRoot::Ins().AddChild(holder);
  RenderImage view(holder, root, camera);
  auto picture = Picture(Rect(0, 0, 300, 200), Rect(0.1f, 0.2f, 0.5f, 0.4f));
  // x and y are set so the later check can tell that SetBackgroundOne replaces just the depth.
  view.background()->set_position({1, 2, 3});
  view.SetBackgroundOne(picture);
  const Mesh& mesh = BackgroundMesh(view);
  // The picture's UV rectangle runs from 0.1 to 0.1 + 0.5 = 0.6 across and from 0.2 to 0.2 + 0.4 =
  // 0.6 up. The order is bottom left, top left, top right, bottom right.
  ExpectUVs(mesh.uv(), {{0.1f, 0.2f}, {0.1f, 0.6f}, {0.6f, 0.6f}, {0.6f, 0.2f}});
  ASSERT_EQ(mesh.vertices().size(), 4u);
  // Same corner order as the UVs, so each vertex meets its own UV. The values are clip-space
  // edges, which fill the view whatever its size.
  const Vector3 corners[] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(Vector3::Distance(mesh.vertices()[static_cast<std::size_t>(i)], corners[i]), 0, 1e-4f);
  // Two triangles sharing the diagonal from corner 0 to corner 2.
  EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
  EXPECT_EQ(mesh.colors(), std::vector<Color>(4, Color::white));
  EXPECT_TRUE(mesh.uv2().empty());
  EXPECT_EQ(view.background()->position(), Vector3(1, 2, 500));  // at the far clip distance
  auto* renderer = view.background()->gameObject()->GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->shadowCastingMode(), ShadowCastingMode::Off);
  EXPECT_FALSE(renderer->receiveShadows());
  EXPECT_EQ(renderer->sharedMaterial()->shader()->name(), "Game/FullScreen");
  EXPECT_EQ(renderer->sharedMaterial()->mainTexture(), picture->image().texture()->nativeTexture());

  // A second image: its UVs in the second set, its texture as "_Tex2".
  auto glow = Picture(Rect(0, 0, 300, 200), Rect(0, 0, 1, 1));
  view.SetBackground(picture, glow);
  ExpectUVs(BackgroundMesh(view).uv2(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  // The renderer pointer from the first call is still used here: a second background changes the
  // existing objects instead of adding new ones.
  EXPECT_EQ(renderer->sharedMaterial()->GetTexture("_Tex2"), glow->image().texture()->nativeTexture());
}

TEST_F(RenderImageTest, OnlyThePartOfTheImageBehindTheViewIsUsed) {
  UIRoot::Ins().AddChild(holder);
  RenderImage view(holder, root, camera);
  auto wide = Picture(Rect(-100, 0, 600, 200), Rect(0.1f, 0.2f, 0.5f, 0.4f));
  view.SetBackgroundOne(wide);
  // The image starts 100 left of the view and is 600 wide, so the view covers 100/600 to 400/600
  // of it: 0.1 + 0.5/6 = 0.183 to 0.1 + 0.5 * 2/3 = 0.433. The view counts as 300 wide, not 300.7.
  const float from = 0.1f + 0.5f / 6, to = 0.1f + 0.5f * 2 / 3;
  ExpectUVs(BackgroundMesh(view).uv(), {{from, 0.2f}, {from, 0.6f}, {to, 0.6f}, {to, 0.2f}});

  // Through a nine-grid (10-pixel borders on a 100 x 50 source): only the centre stretches.
  auto grid = Picture(Rect(0, 0, 600, 400), Rect(0, 0, 1, 1), Rect(10, 10, 80, 30));
  std::vector<Vector2> uv;
  // Across, the view's right edge at 300 is (300 - 10) / 580 = half of the stretched centre,
  // giving 0.1 + 0.8 / 2 = 0.5. Its left edge lies in the border and takes the centre's start,
  // 0.1. Interface y runs down and V up, so the top gives 1 - 10/50 = 0.8 and the bottom, halfway
  // through the centre, 0.5.
  const Rect r = RenderImage::GetImageUVRect(grid->image(), Rect(0, 0, 300, 200), uv);
  EXPECT_NEAR(r.xMin(), 0.1f, 1e-4f);
  EXPECT_NEAR(r.xMax(), 0.5f, 1e-4f);
  EXPECT_NEAR(r.yMin(), 0.5f, 1e-4f);
  EXPECT_NEAR(r.yMax(), 0.8f, 1e-4f);

  // Stored turned in its atlas: the corners turn within the texture's UV rectangle.
  auto turned = Picture(Rect(0, 0, 300, 200), Rect(0, 0, 1, 1), std::nullopt, true);
  RenderImage::GetImageUVRect(turned->image(), Rect(0, 0, 300, 200), uv);
  // Compared with an upright image, each corner takes the UV of the one before it in the list.
  ExpectUVs(uv, {{1, 0}, {0, 0}, {0, 1}, {1, 1}});
}

TEST_F(RenderImageTest, ABackgroundThatIsNoImageIsATypeErrorAndChangesNothing) {
  RenderImage view(holder, root, camera);
  auto panel = std::make_shared<UIComponent>();
  auto picture = Picture(Rect(0, 0, 300, 200), Rect(0, 0, 1, 1));
  EXPECT_THROW(view.SetBackgroundOne(panel), std::invalid_argument);
  // The first picture is valid, so both arguments must be checked before anything is built; the
  // missing mesh filter and untouched depth below confirm it.
  EXPECT_THROW(view.SetBackground(picture, panel), std::invalid_argument);
  EXPECT_EQ(view.background()->gameObject()->GetComponent<MeshFilter>(), nullptr);
  EXPECT_EQ(view.background()->position().z, 0);
}

TEST_F(RenderImageTest, DisposeFreesTheTextureTheObjectsAndTheImage) {
  UIRoot::Ins().AddChild(holder);
  auto view = std::make_shared<RenderImage>(holder, root, camera);
  view->LoadModel(GameObject::Create("hero"));
  // These weak handles are taken before Dispose, while the view can still hand the objects out.
  Ref<Texture> texture(view->renderTexture().get());
  Ref<Transform> top(root->transform()->Find("RenderImage"));
  // A shared pointer keeps the image object alive past Dispose, so its disposed state can still be
  // asked.
  auto image = view->image();
  view->Dispose();
  // Gives deferred destruction a frame to finish before the handles are checked.
  Step();
  EXPECT_EQ(texture, nullptr);
  EXPECT_EQ(top, nullptr);
  EXPECT_EQ(GameObject::Find("hero"), nullptr);
  EXPECT_TRUE(image->isDisposed());
  EXPECT_EQ(UITimers::count(), 0);
  const int renders = camera->renderCount();
  Step();
  // With its timer gone the view no longer renders, though the holder is still on the stage.
  EXPECT_EQ(camera->renderCount(), renders);
  EXPECT_THROW(RenderImage(holder, root, nullptr), std::invalid_argument);
}

}  // namespace
