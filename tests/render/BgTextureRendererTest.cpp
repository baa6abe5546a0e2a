// The background picture renderer: its set-up, its per-camera draw and its baking steps.
#include "RenderFixture.h"
#include "engine/log/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Graphics.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/render/Texture2D.h"
#include "render/BackgroundPictureFeature.h"
#include "render/BgTextureRenderer.h"
#include "render/FrontgroundPictureFeature.h"

namespace {
using namespace Engine;

class BgTextureRendererTest : public RenderTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    battle = GameObject::Create("Battle Camera");
    camera = battle->AddComponent<Camera>();
    camera->set_fieldOfView(40);
    picture = std::make_shared<Texture2D>(1024, 2048);
    picture->set_name("bg");
  }
  void TearDown() override {
    LayerMask::ResetLayerNames();
    RenderFixture::TearDown();
  }
  // The component as a battle scene carries it; set up at the next frame.
  BgTextureRenderer* Place() {
    auto* bg = battle->AddComponent<BgTextureRenderer>();
    bg->tex = picture;
    bg->blitShader2 = Shader::Find("Game/BlitBg");
    bg->opaqueShader = Shader::Find("Game/Opaque");
    bg->writeDepthShader = Shader::Find("Game/WriteDepth");
    bg->needShowMask = 1 << 8;
    return bg;
  }
  static MeshRenderer* Prop(const std::string& name, int layer, Transform* parent = nullptr) {
    auto* go = GameObject::Create(name);
    go->set_layer(layer);
    if (parent) go->transform()->SetParent(parent);
    auto* r = go->AddComponent<MeshRenderer>();
    r->set_sharedMaterial(std::make_shared<Material>(Shader::Find("Game/Lit")));
    return r;
  }

  GameObject* battle = nullptr;
  Camera* camera = nullptr;
  std::shared_ptr<Texture2D> picture;
};

TEST_F(BgTextureRendererTest, SetUpMakesThePictureMaterialsAndTheSubstituteOpaqueTexture) {
  auto* bg = Place();
  Step();
  ASSERT_NE(bg->_blitBgMat, nullptr);
  EXPECT_EQ(bg->_blitBgMat->GetTexture("_MainTex"), picture);
  EXPECT_FLOAT_EQ(bg->_blitBgMat->GetFloat("_TextureSize"), 1024);  // the width
  EXPECT_FLOAT_EQ(bg->_blitBgMat->GetFloat("_Scale"), 1);
  EXPECT_EQ(bg->_finalBlitMat, nullptr);  // no near picture, no foreground material

  ASSERT_NE(bg->opaqueTex, nullptr);
  EXPECT_EQ(bg->opaqueTex->width(), 540);
  EXPECT_EQ(bg->opaqueTex->height(), 1170);
  EXPECT_EQ(bg->opaqueTex->depth(), 0);
  EXPECT_EQ(bg->opaqueTex->format(), RenderTextureFormat::RGB565);
  EXPECT_EQ(bg->opaqueTex->filterMode(), FilterMode::Bilinear);
  EXPECT_FLOAT_EQ(bg->_opaqueMat->GetFloat("_ScreenWidth"), 540);
  EXPECT_FLOAT_EQ(bg->_opaqueMat->GetFloat("_ScreenHeight"), 1170);
  EXPECT_FLOAT_EQ(bg->_opaqueMat->GetFloat("_TextureSize"), 2048);  // the height, here
  EXPECT_EQ(bg->opaqueTex->drawing().copies, 1);
  EXPECT_EQ(bg->opaqueTex->drawing().lastCopySource, "bg");
  EXPECT_EQ(Graphics::GetGlobalTexture("_CameraOpaqueTexture"), bg->opaqueTex);

  EXPECT_TRUE(BackgroundPictureFeature::Ins->isActive());
  EXPECT_EQ(BackgroundPictureFeature::Ins->renderer.get(), bg);
  EXPECT_FALSE(FrontgroundPictureFeature::Ins->isActive());
  EXPECT_EQ(FrontgroundPictureFeature::Ins->renderer.get(), bg);

  Object::DestroyImmediate(bg);
  EXPECT_FALSE(BackgroundPictureFeature::Ins->isActive());
  EXPECT_EQ(BackgroundPictureFeature::Ins->renderer.get(), nullptr);
  EXPECT_EQ(FrontgroundPictureFeature::Ins->renderer.get(), nullptr);
}

TEST_F(BgTextureRendererTest, TheFieldOfViewScaleIsOneAtFortyDegrees) {
  const std::pair<float, float> cases[] = {{40, 1.0f}, {60, 1.5862f}, {20, 0.4845f}};
  for (auto [fov, scale] : cases) {
    Engine::Reset();
    SetUp();
    camera->set_fieldOfView(fov);
    auto* bg = Place();
    bg->blitShader = Shader::Find("Game/BlitNear");
    bg->nearTex = std::make_shared<Texture2D>(512, 64);
    Step();
    EXPECT_NEAR(bg->_blitBgMat->GetFloat("_Scale"), scale, 1e-3f) << fov;
    EXPECT_NEAR(bg->_finalBlitMat->GetFloat("_Scale"), scale, 1e-3f) << fov;
    EXPECT_FLOAT_EQ(bg->_finalBlitMat->GetFloat("_TextureSize"), 512);
  }
}

TEST_F(BgTextureRendererTest, ThePictureReplacesSceneryThatIsNotShownLive) {
  auto* scenery = GameObject::Create("Scenery");
  auto* hill = Prop("hill", 0, scenery->transform());
  auto* unit = Prop("unit", 8, scenery->transform());
  auto* effect = Prop("effect", 20, scenery->transform());
  auto* stray = Prop("stray", 3);  // not under the scenery root
  auto* shown = Prop("shown", 8);
  auto* caster = Prop("caster", 0, scenery->transform());
  auto* clipped = Prop("clipped", 0, scenery->transform());
  clipped->sharedMaterial()->SetTexture("_BaseMap", picture);
  clipped->set_sharedMaterials({clipped->sharedMaterial(), clipped->sharedMaterial()});
  auto* solid = Prop("solid", 0, scenery->transform());
  auto* bg = Place();
  bg->root = scenery;
  bg->needCastShadowRenderers = {caster, nullptr};
  bg->needWriteDepthRenderers = {clipped, solid, nullptr};
  bg->alphaClipOnRenderers = {clipped};
  Step();

  EXPECT_FALSE(hill->enabled());
  EXPECT_FALSE(stray->enabled());
  EXPECT_FALSE(effect->enabled());
  EXPECT_TRUE(unit->enabled());
  EXPECT_TRUE(shown->enabled());
  // Scenery layers stop casting shadows; layers above 15 keep theirs.
  EXPECT_EQ(hill->shadowCastingMode(), ShadowCastingMode::Off);
  EXPECT_EQ(effect->shadowCastingMode(), ShadowCastingMode::On);
  EXPECT_EQ(stray->shadowCastingMode(), ShadowCastingMode::On);
  // Shadow casters are invisible casters; depth writers draw depth only, each its own material.
  EXPECT_TRUE(caster->enabled());
  EXPECT_EQ(caster->shadowCastingMode(), ShadowCastingMode::ShadowsOnly);
  ASSERT_EQ(clipped->sharedMaterials().size(), 2u);
  const auto& depth = clipped->sharedMaterials()[0];
  EXPECT_EQ(clipped->sharedMaterials()[1], depth);
  EXPECT_EQ(depth->shader()->name(), "Game/WriteDepth");
  EXPECT_EQ(depth->renderQueue(), 1000);
  EXPECT_TRUE(depth->enableInstancing());
  EXPECT_TRUE(depth->IsKeywordEnabled("ALPHA_CLIP_ON"));
  EXPECT_EQ(depth->GetTexture("_MainTex"), picture);
  EXPECT_TRUE(clipped->enabled());
  EXPECT_NE(solid->sharedMaterial(), depth);
  EXPECT_FALSE(solid->sharedMaterial()->IsKeywordEnabled("ALPHA_CLIP_ON"));
  EXPECT_TRUE(solid->enabled());
}

TEST_F(BgTextureRendererTest, TheStageCameraIsOffDuringSetUpAndAlwaysBackOn) {
  struct Watch : Cloneable<Watch, Behaviour> {
    int offs = 0;
    void OnDisable() override { ++offs; }
  };
  auto* stage = GameObject::Create("Stage Camera");
  stage->AddComponent<Camera>();
  auto* watch = stage->AddComponent<Watch>();
  Place();
  Step();
  EXPECT_EQ(watch->offs, 1);
  EXPECT_TRUE(stage->activeSelf());

  // Without the picture the steps that read it are skipped; the rest still runs.
  Engine::Reset();
  SetUp();
  stage = GameObject::Create("Stage Camera");
  auto* bg = Place();
  bg->tex = nullptr;
  auto* hill = Prop("hill", 0);
  LogCapture log;
  Step();
  EXPECT_EQ(bg->_blitBgMat, nullptr);
  EXPECT_EQ(bg->opaqueTex, nullptr);
  EXPECT_FALSE(hill->enabled());
  EXPECT_TRUE(BackgroundPictureFeature::Ins->isActive());
  EXPECT_TRUE(stage->activeSelf());
  EXPECT_TRUE(log.Entries().empty());

  // A set-up that fails (no camera on its object) still turns the stage camera back on.
  Engine::Reset();
  SetUp();
  stage = GameObject::Create("Stage Camera");
  auto* bare = GameObject::Create("no camera")->AddComponent<BgTextureRenderer>();
  bare->tex = picture;
  Step();
  EXPECT_TRUE(log.Contains(LogType::Exception, ""));
  EXPECT_TRUE(stage->activeSelf());
}

TEST_F(BgTextureRendererTest, ThePictureIsDrawnForItsOwnCameraOnly) {
  auto* bg = Place();
  Step();
  const auto& f = Frame(camera);
  ASSERT_NE(f.Buffer("BackgroundPicturePass"), nullptr);
  const auto& commands = f.Buffer("BackgroundPicturePass")->commands;
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].kind, RenderCommand::Kind::DrawMesh);
  EXPECT_EQ(commands[0].material, bg->_blitBgMat);
  EXPECT_TRUE(commands[0].matrix.isIdentity());
  ASSERT_NE(commands[0].mesh, nullptr);
  EXPECT_EQ(commands[0].mesh->name(), "My Post-Processing Stack Full-Screen Triangle");
  EXPECT_EQ(commands[0].mesh->vertexCount(), 3);
  EXPECT_FALSE(commands[0].mesh->isReadable());
  EXPECT_EQ(f.passes.front().name, "BackgroundPicture");
  EXPECT_EQ(f.passes.front().event, 250);

  Frame(camera);
  EXPECT_EQ(FrameRecord::Last(camera)->Buffer("BackgroundPicturePass")->commands[0].mesh, commands[0].mesh);  // made once
  auto* other = NewCamera("other");
  EXPECT_EQ(Frame(other).Buffer("BackgroundPicturePass"), nullptr);
}

TEST_F(BgTextureRendererTest, BakingRendersTheChosenLayersOnceAndRestoresTheCamera) {
  auto* data = battle->AddComponent<PipelineCameraData>();
  data->set_renderPostProcessing(true);
  camera->set_cullingMask(0b1111);
  auto* bg = Place();
  bg->nearMask = 0b0100;
  bg->alwaysShot = 0b10000;
  bg->alwaysNotShot = 0b0001;
  battle->SetActive(false);  // baking happens in the editor, without the set-up

  auto picture = bg->CreateBgTexture(720, 1280, 50);
  EXPECT_EQ(picture->width(), 720);
  EXPECT_EQ(picture->height(), 1280);
  EXPECT_EQ(picture->depth(), 0);
  EXPECT_EQ(picture->format(), RenderTextureFormat::ARGB32);
  const CameraFrame* f = FrameRecord::Last(camera);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->cullingMask, 0b11010);
  EXPECT_EQ(f->clearFlags, CameraClearFlags::SolidColor);
  EXPECT_EQ(f->backgroundColor, Color(0, 0, 0, 0));
  EXPECT_TRUE(f->allowMSAA);
  EXPECT_EQ(f->antialiasing, AntialiasingMode::SubpixelMorphologicalAntiAliasing);
  EXPECT_FALSE(f->postProcessing);
  EXPECT_FLOAT_EQ(f->fieldOfView, 50);
  EXPECT_EQ(picture->drawing().cameraRenders, 1);
  EXPECT_EQ(camera->targetTexture(), nullptr);
  EXPECT_EQ(camera->cullingMask(), 0b1111);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 40);
  EXPECT_FALSE(camera->allowMSAA());
  EXPECT_EQ(data->antialiasing(), AntialiasingMode::None);
  EXPECT_TRUE(data->renderPostProcessing());

  bg->CreateNearTexture(64, 64, 40);
  EXPECT_EQ(FrameRecord::Last(camera)->cullingMask, 0b10100);
}

TEST_F(BgTextureRendererTest, TheBakedSceneGetsABackgroundCameraThatStacksTheLiveOnes) {
  battle->set_tag("MainCamera");
  camera->set_nearClipPlane(0.5f);
  camera->set_farClipPlane(300);
  auto* effects = NewCamera("Effects");
  battle->AddComponent<PipelineCameraData>()->cameraStack() = {effects};
  auto* bg = Place();
  battle->transform()->set_rotation(Quaternion::Euler(30, 0, 0));
  battle->SetActive(false);
  Camera* made = bg->CreateBgCamera();
  ASSERT_NE(made, nullptr);
  GameObject* go = made->gameObject();
  EXPECT_EQ(go->name(), "BackgroundPictureCamera");
  EXPECT_EQ(go->tag(), "MainCamera");
  EXPECT_EQ(battle->tag(), "Untagged");
  EXPECT_EQ(made->cullingMask(), 0);
  EXPECT_FLOAT_EQ(made->fieldOfView(), 40);
  EXPECT_FLOAT_EQ(made->nearClipPlane(), 0.5f);
  EXPECT_FLOAT_EQ(made->farClipPlane(), 300);
  EXPECT_EQ(go->transform()->parent(), battle->transform());
  EXPECT_EQ(go->transform()->localPosition(), Vector3::zero);
  EXPECT_NEAR(Quaternion::Angle(go->transform()->rotation(), Quaternion::identity), 0, 1e-3f);
  auto* data = go->GetComponent<PipelineCameraData>();
  EXPECT_FALSE(data->renderShadows());
  EXPECT_EQ(data->renderType(), CameraRenderType::Base);
  ASSERT_EQ(data->cameraStack().size(), 2u);
  EXPECT_EQ(data->cameraStack()[0].get(), camera);
  EXPECT_EQ(data->cameraStack()[1].get(), effects);
  EXPECT_EQ(battle->GetComponent<PipelineCameraData>()->renderType(), CameraRenderType::Overlay);
  EXPECT_EQ(bg->CreateBgCamera(), made);  // found again, not made twice

  LayerMask::SetLayerName(9, "TempDefault");
  auto* plain = Prop("plain", 0);
  auto* tagged = Prop("other", 4);
  auto* empty = GameObject::Create("empty");
  bg->ChangeDefaultLayer();
  EXPECT_EQ(plain->gameObject()->layer(), 9);
  EXPECT_EQ(tagged->gameObject()->layer(), 4);
  EXPECT_EQ(empty->layer(), 0);
}

}  // namespace
