// The reflection camera, the ship's gyroscope tilt, the field-of-view fit and the ship glow.
#include "RenderFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "render/CameraGyroscope.h"
#include "render/CameraResize.h"
#include "render/CreateFlipCamera.h"
#include "render/MainPageFresnelEffect.h"

namespace {
using namespace Engine;

class CameraHelpers : public RenderTest::RenderFixture {
 protected:
  void TearDown() override {
    LayerMask::ResetLayerNames();
    RenderFixture::TearDown();
  }
};

// Something else a camera's object carries, which the reflection camera must not keep.
class CameraExtra : public Cloneable<CameraExtra, Behaviour> {};

TEST_F(CameraHelpers, TheReflectionCameraRendersTheReflectionLayerMirroredIntoAHalfScreenTexture) {
  LayerMask::SetLayerName(12, "Reflection");
  auto* mainGo = GameObject::Create("Main Camera");
  mainGo->set_tag("MainCamera");
  mainGo->transform()->set_position({0, 3, -6});
  mainGo->transform()->set_rotation(Quaternion::Euler(20, 0, 0));
  auto* main = mainGo->AddComponent<Camera>();
  auto* mainData = mainGo->AddComponent<PipelineCameraData>();
  mainData->set_renderPostProcessing(true);
  mainData->cameraStack() = {NewCamera("ui")};
  mainGo->AddComponent<CameraExtra>();
  auto* ship = GameObject::Create("ship");
  auto* hull = GameObject::Create("hull");
  hull->transform()->SetParent(ship->transform());
  hull->SetActive(false);
  auto* surfaceGo = GameObject::Create("floor");
  surfaceGo->AddComponent<MeshRenderer>();
  auto* flip = surfaceGo->AddComponent<CreateFlipCamera>();
  flip->mainCamera = main;
  flip->needRenderObject = ship;
  flip->reflectionLayerName = "Reflection";
  flip->material = std::make_shared<Material>(Shader::Find("Game/Reflect"));

  Step();  // first frame: the routine starts and waits a frame
  EXPECT_EQ(flip->reflectionCamera(), nullptr);
  const Matrix4x4 view = main->worldToCameraMatrix();
  Step();
  Camera* mirror = flip->reflectionCamera();
  ASSERT_NE(mirror, nullptr);
  GameObject* clone = mirror->gameObject();
  EXPECT_EQ(clone->transform()->parent(), mainGo->transform());
  EXPECT_EQ(clone->tag(), "Untagged");
  EXPECT_EQ(clone->transform()->localPosition(), Vector3::zero);
  EXPECT_EQ(clone->componentCount(), 3u);  // transform, camera, pipeline data
  EXPECT_EQ(clone->GetComponent<CameraExtra>(), nullptr);

  const auto& tex = flip->reflectionTex;
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width(), 540);
  EXPECT_EQ(tex->height(), 1170);
  EXPECT_EQ(tex->depth(), 0);
  EXPECT_EQ(tex->format(), RenderTextureFormat::DefaultHDR);
  EXPECT_EQ(tex->name(), "CreateFlipCamera");
  EXPECT_EQ(ship->layer(), 12);
  EXPECT_EQ(hull->layer(), 12);  // inactive ones too

  EXPECT_EQ(mirror->cullingMask(), 1 << 12);
  EXPECT_EQ(mirror->targetTexture(), tex);
  EXPECT_EQ(mirror->clearFlags(), CameraClearFlags::SolidColor);
  EXPECT_EQ(mirror->backgroundColor(), Color(0, 0, 0, 0));
  EXPECT_TRUE(mirror->enabled());
  Matrix4x4 reflect = Matrix4x4::identity;
  reflect(1, 1) = -1;
  const Matrix4x4 mirrored = view * reflect;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(mirror->worldToCameraMatrix()(r, c), mirrored(r, c), 1e-5f);
  mainGo->transform()->set_position({5, 5, 5});
  EXPECT_EQ(mirror->worldToCameraMatrix(), flip->reflectionCamera()->worldToCameraMatrix());
  EXPECT_NEAR(mirror->worldToCameraMatrix()(1, 3), mirrored(1, 3), 1e-5f);  // fixed once
  auto* data = clone->GetComponent<PipelineCameraData>();
  EXPECT_TRUE(data->cameraStack().empty());
  EXPECT_FALSE(data->renderShadows());
  EXPECT_FALSE(data->renderPostProcessing());
  EXPECT_EQ(surfaceGo->GetComponent<MeshRenderer>()->sharedMaterial(), flip->material);
  EXPECT_EQ(flip->material->GetTexture("_MainTex"), tex);

  Step();
  const CameraFrame* frame = FrameRecord::Last(mirror);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->target, "CreateFlipCamera");
  EXPECT_EQ(frame->cullingMask, 1 << 12);

  Ref<Texture> gone(tex.get());
  Object::DestroyImmediate(flip);
  Step();
  EXPECT_EQ(gone, nullptr);
}

TEST_F(CameraHelpers, TheTiltEasesPastTwoDegreesAndStopsAtFive) {
  struct Case {
    float origin, current, turn, expected;
  } cases[] = {
      {0, 0, 4, 2.2f},       // 4 past: 2 + 2 / 10
      {0, 0, 40, 5},         // held at 5
      {0, 0, -1.5f, -1.5f},  // within 2: as turned
      {0, 350, 0, -2.8f},    // 350 reads as -10
      {10, 15, 0, 12.3f},
      // An origin near 358 is the same signed angle as the current one: it tilts from there.
      {358, 358, 1, -1},
      {358, 357, 0, -3},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(CameraGyroscope::Tilt(c.origin, c.current, c.turn), c.expected, 1e-4f)
        << c.origin << " " << c.current << " " << c.turn;
}

TEST_F(CameraHelpers, TheGyroscopeCameraIsSoloAndTiltsTheShipWhileEnabled) {
  auto* scene = GameObject::Create("Scene");
  auto* starship = GameObject::Create("VESKA_Starship");
  starship->transform()->SetParent(scene->transform());
  auto* shipGo = GameObject::Create("Ship");
  shipGo->transform()->SetParent(starship->transform());
  shipGo->transform()->set_eulerAngles({10, 20, 358});
  auto* parent = GameObject::Create("Rig");
  auto* parentCamera = parent->AddComponent<VirtualCamera>();
  auto* own = GameObject::Create("Gyro Camera");
  own->transform()->SetParent(parent->transform());
  auto* ownCamera = own->AddComponent<VirtualCamera>();
  ownCamera->set_enabled(false);
  Gyroscope::SetSupported(true);
  Input::gyro().SetRotationRateUnbiased({0, 0, 1});
  auto* gyro = own->AddComponent<CameraGyroscope>();

  Step();
  EXPECT_TRUE(gyro->gyinfo);
  EXPECT_TRUE(Input::gyro().enabled());
  EXPECT_FALSE(parentCamera->enabled());
  EXPECT_TRUE(ownCamera->enabled());
  EXPECT_EQ(CameraBrain::SoloCamera(), ownCamera);
  ASSERT_TRUE(gyro->shipOriginRotation.has_value());
  EXPECT_NEAR(gyro->shipOriginRotation->z, 358, 1e-3f);

  // One frame turns 1 rad/s × 0.5 × 0.1 s = 2.865 degrees: eased to 2.0865 past the origin.
  float z = shipGo->transform()->eulerAngles().z;
  EXPECT_NEAR(z, 358 + 2.0865f - 360, 1e-2f);
  // A steady turn settles where the easing balances it: 2 + 2.865 / 9 past the origin.
  for (int i = 0; i < 30; ++i) Step();
  z = shipGo->transform()->eulerAngles().z;
  EXPECT_NEAR(z, 358 + 2 + 2.8648f / 9 - 360, 1e-2f);
  // A fast turn is held 5 degrees past, read back in [0, 360).
  Input::gyro().SetRotationRateUnbiased({0, 0, 20});
  Step();
  z = shipGo->transform()->eulerAngles().z;
  EXPECT_NEAR(z, 3, 1e-2f);
  EXPECT_NEAR(shipGo->transform()->eulerAngles().x, 10, 1e-3f);
  EXPECT_NEAR(shipGo->transform()->eulerAngles().y, 20, 1e-3f);

  gyro->set_enabled(false);
  EXPECT_TRUE(parentCamera->enabled());
  EXPECT_FALSE(ownCamera->enabled());
  EXPECT_EQ(CameraBrain::SoloCamera(), nullptr);
  Step();
  EXPECT_NEAR(shipGo->transform()->eulerAngles().z, 3, 1e-2f);
}

TEST_F(CameraHelpers, WithoutGyroscopeOrShipNothingTilts) {
  auto* shipGo = GameObject::Create("Scene");
  auto* rig = GameObject::Create("Camera")->AddComponent<CameraGyroscope>();
  Input::gyro().SetRotationRateUnbiased({0, 0, 1});
  Step(0.1f, 3);
  EXPECT_FALSE(rig->ship);  // no ship at the path: idle
  EXPECT_EQ(shipGo->transform()->eulerAngles(), Vector3::zero);

  Engine::Reset();
  auto* s = GameObject::Create("Scene");
  auto* v = GameObject::Create("VESKA_Starship");
  v->transform()->SetParent(s->transform());
  auto* ship = GameObject::Create("Ship");
  ship->transform()->SetParent(v->transform());
  GameObject::Create("Camera")->AddComponent<CameraGyroscope>();
  Input::gyro().SetRotationRateUnbiased({0, 0, 1});  // supported stays false
  Step(0.1f, 3);
  EXPECT_EQ(ship->transform()->eulerAngles(), Vector3::zero);
}

TEST_F(CameraHelpers, NarrowScreensWidenTheViewSoTheWidthIsNeverCut) {
  EXPECT_NEAR(CameraResize::CameraView(0.5625f, 40), 40, 1e-4f);
  EXPECT_NEAR(CameraResize::CameraView(0.45f, 40), 48.9f, 0.05f);
  EXPECT_NEAR(CameraResize::CameraView(0.75f, 40), 40, 1e-4f);

  Screen::SetResolution(1080, 2400, true);  // 0.45
  auto* go = GameObject::Create("cam");
  go->SetActive(false);
  auto* camera = go->AddComponent<Camera>();
  camera->set_fieldOfView(40);
  go->AddComponent<CameraResize>();
  go->SetActive(true);
  EXPECT_NEAR(camera->fieldOfView(), 48.9f, 0.05f);

  NewCamera("Main Camera", true);
  auto* vgo = GameObject::Create("vcam");
  vgo->SetActive(false);
  auto* vcam = vgo->AddComponent<VirtualCamera>();
  vcam->lens.fieldOfView = 40;
  vgo->AddComponent<CameraResize>();
  vgo->SetActive(true);
  EXPECT_NEAR(vcam->lens.fieldOfView, 48.9f, 0.05f);

  EXPECT_NEAR(CameraResize::GetCameraFieldOfViewWithWidth(40), 0.5625f / 0.45f * 40, 1e-3f);
  Screen::SetResolution(1080, 1920, true);
  EXPECT_FLOAT_EQ(CameraResize::GetCameraFieldOfViewWithWidth(40), 40);
  EXPECT_EQ(CameraResize::GetGameViewSize(), Vector2(1080, 1920));
}

TEST_F(CameraHelpers, TheGlowIsTheSecondMaterialOnceWhateverHowOftenItIsEnabled) {
  auto hull = std::make_shared<Material>(Shader::Find("Game/Lit"));
  auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
  a->set_sharedMaterials({hull, std::make_shared<Material>(Shader::Find("Game/Decal"))});
  auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
  b->set_sharedMaterial(hull);
  auto* fx = GameObject::Create("fx")->AddComponent<MainPageFresnelEffect>();
  fx->shipRenderers = {a, b};
  fx->EnableShipFresnelEffect();
  EXPECT_EQ(a->sharedMaterials().size(), 2u);  // no glow: unchanged
  fx->glowMat = std::make_shared<Material>(Shader::Find("Game/Fresnel"));
  fx->EnableShipFresnelEffect();
  fx->EnableShipFresnelEffect();
  for (auto* r : {a, b}) {
    ASSERT_EQ(r->sharedMaterials().size(), 2u);
    EXPECT_EQ(r->sharedMaterials()[0], hull);
    EXPECT_EQ(r->sharedMaterials()[1], fx->glowMat);
  }
  fx->DisableShipFresnelEffect();
  EXPECT_EQ(a->sharedMaterials(), std::vector<std::shared_ptr<Material>>{hull});
  EXPECT_EQ(b->sharedMaterials(), std::vector<std::shared_ptr<Material>>{hull});
}

}  // namespace
