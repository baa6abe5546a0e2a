/*
 * Prepares a scene to be shown over a baked picture and draws that picture each frame. Init makes
 * the materials, fills the substitute opaque texture, sorts renderers into hidden, shadow-only and
 * depth-only, and hands this component to the background feature, whose pass then calls RenderBg.
 * For baking, CreateBgTexture and CreateNearTexture choose a layer mask, Bake points the 3D camera
 * at a new texture, and RenderTex renders and detaches it. RenderBg relies on Init having run,
 * while the texture and camera creation steps look the 3D camera up themselves.
 */
#include "render/BgTextureRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Graphics.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "render/BackgroundPictureFeature.h"
#include "render/FrontgroundPictureFeature.h"
#include "render/LayerTest.h"

namespace {
const bool registered = [] {
  Engine::ComponentRegistry::Register<BgTextureRenderer>("BgTextureRenderer")
      .Field("needShowMask", &BgTextureRenderer::needShowMask)
      .Field("nearMask", &BgTextureRenderer::nearMask)
      .Field("alwaysShot", &BgTextureRenderer::alwaysShot)
      .Field("alwaysNotShot", &BgTextureRenderer::alwaysNotShot)
      .Field("blitShader", [](BgTextureRenderer& b, const nlohmann::json& v) { b.blitShader = Engine::Shader::Find(v.get<std::string>()); })
      .Field("blitShader2", [](BgTextureRenderer& b, const nlohmann::json& v) { b.blitShader2 = Engine::Shader::Find(v.get<std::string>()); })
      .Field("writeDepthShader",
             [](BgTextureRenderer& b, const nlohmann::json& v) { b.writeDepthShader = Engine::Shader::Find(v.get<std::string>()); })
      .Field("opaqueShader", [](BgTextureRenderer& b, const nlohmann::json& v) { b.opaqueShader = Engine::Shader::Find(v.get<std::string>()); });
  return true;
}();

constexpr float kTan20 = 0.36397025f;
constexpr int kSceneryLayers = 0xFFFF;  // layers 0 to 15
constexpr int kDepthWriterQueue = 1000;

bool Listed(const std::vector<Engine::Ref<Engine::Renderer>>& list, const Engine::Renderer* r) {
  return std::any_of(list.begin(), list.end(), [r](const auto& ref) { return ref.get() == r; });
}

// Turns the interface camera off for the length of the set-up and always back on.
struct StageCameraPause {
  Engine::GameObject* stage = Engine::GameObject::Find(Render::kStageCameraName);
  StageCameraPause() {
    if (stage) stage->SetActive(false);
  }
  ~StageCameraPause() {
    if (stage) stage->SetActive(true);
  }
};
}  // namespace

void BgTextureRenderer::Awake() { set_enabled(true); }

// Gives 1 at 40 degrees; at 60 degrees it is tan 30 / tan 20 = 0.577 / 0.364, about 1.59. Needs
// _cameraOf3D to be set.
float BgTextureRenderer::FovScale() const {
  return std::tan((*_cameraOf3D).fieldOfView() * 3.1415927f / 180.0f * 0.5f) / kTan20;
}

// Needs a Camera on the same object, as FovScale dereferences it. The pause is declared first so
// that it lasts to the end. Run again, it keeps the existing materials, and the first two keep the
// scale they were built with.
void BgTextureRenderer::Init() {
  StageCameraPause pause;
  _cameraOf3D = GetComponent<Engine::Camera>();
  const float scale = FovScale();

  if (!_finalBlitMat && blitShader && nearTex) {
    _finalBlitMat = std::make_shared<Engine::Material>(blitShader);
    _finalBlitMat->SetTexture(NearMap, nearTex);
    _finalBlitMat->SetFloat(TextureSize, static_cast<float>(nearTex->width()));
    _finalBlitMat->SetFloat(Scale, scale);
  }
  // Both picture steps read the picture; without it they are skipped.
  if (tex && !_blitBgMat && blitShader2) {
    _blitBgMat = std::make_shared<Engine::Material>(blitShader2);
    _blitBgMat->SetTexture(MainTex, tex);
    _blitBgMat->SetFloat(TextureSize, static_cast<float>(tex->width()));
    _blitBgMat->SetFloat(Scale, scale);
  }
  if (tex && opaqueShader) {
    if (!_opaqueMat) _opaqueMat = std::make_shared<Engine::Material>(opaqueShader);
    if (!opaqueTex) {
      opaqueTex = std::make_shared<Engine::RenderTexture>(Engine::Screen::width() / 2, Engine::Screen::height() / 2, 0,
                                                          Engine::RenderTextureFormat::RGB565);
      opaqueTex->set_filterMode(Engine::FilterMode::Bilinear);
    }
    _opaqueMat->SetFloat(Scale, scale);
    _opaqueMat->SetFloat("_ScreenWidth", static_cast<float>(opaqueTex->width()));
    _opaqueMat->SetFloat("_ScreenHeight", static_cast<float>(opaqueTex->height()));
    _opaqueMat->SetFloat(TextureSize, static_cast<float>(tex->height()));
    Engine::Graphics::Blit(tex, opaqueTex, _opaqueMat);
    Engine::Graphics::SetGlobalTexture(CameraOpaqueTexture, opaqueTex);
  }

  // Shadows go off for the scenery layers first; the listed casters are set to shadow-only below,
  // so the order matters.
  if (auto* scenery = root.get()) {
    for (auto* r : scenery->GetComponentsInChildren<Engine::Renderer>(false))
      if (Render::IsLayerInLayerMask(r->gameObject()->layer(), kSceneryLayers))
        r->set_shadowCastingMode(Engine::ShadowCastingMode::Off);
  }
  // Hiding comes before the next two steps, since both switch their listed renderers on again; run
  // after them, it would turn off those outside needShowMask.
  HideSceneryOutsideShowMask();
  for (const auto& ref : needCastShadowRenderers) {
    if (auto* r = ref.get()) {
      r->set_shadowCastingMode(Engine::ShadowCastingMode::ShadowsOnly);
      r->set_enabled(true);
    }
  }
  MakeDepthWriters();

  if (auto* bg = BackgroundPictureFeature::Ins) bg->SetActive(true, this);
  if (auto* fg = FrontgroundPictureFeature::Ins) fg->SetActive(false, this);
}

// Walks from the scene's root objects, not just from root. The objects are collected first and
// changed afterwards, so nothing is altered during the walk. With needShowMask at 0 no layer is
// spared.
void BgTextureRenderer::HideSceneryOutsideShowMask() {
  std::vector<Engine::GameObject*> objects;
  for (auto* top : gameObject()->scene().GetRootGameObjects())
    top->VisitSubtree(false, [&](const Engine::GameObject& go) {
      objects.push_back(const_cast<Engine::GameObject*>(&go));
      return true;
    });
  for (auto* go : objects) {
    if (Render::IsLayerInLayerMask(go->layer(), needShowMask)) continue;
    if (auto* r = go->GetComponent<Engine::Renderer>()) r->set_enabled(false);
  }
}

// Each renderer gets a material of its own because the texture and the ALPHA_CLIP_ON keyword
// differ between them. Null references are skipped.
void BgTextureRenderer::MakeDepthWriters() {
  for (const auto& ref : needWriteDepthRenderers) {
    auto* r = ref.get();
    if (!r) continue;
    auto depth = std::make_shared<Engine::Material>(writeDepthShader);
    depth->set_renderQueue(kDepthWriterQueue);
    depth->set_enableInstancing(true);
    if (Listed(alphaClipOnRenderers, r)) {
      // Clipped renderers need their own picture to cut the holes into the depth; it is taken from
      // the first material, so it must be read before the materials are replaced below.
      if (auto first = r->sharedMaterial()) depth->SetTexture(MainTex, first->GetTexture(BaseMap));
      depth->EnableKeyword("ALPHA_CLIP_ON");
    } else {
      depth->DisableKeyword("ALPHA_CLIP_ON");
    }
    // The one depth material fills every slot, so no old material stays: three materials become
    // three references to it, and a renderer with none gets one slot.
    r->set_sharedMaterials(std::vector<std::shared_ptr<Engine::Material>>(std::max<std::size_t>(r->sharedMaterials().size(), 1), depth));
    r->set_enabled(true);
  }
}

// One oversized triangle covers the whole -1 to 1 square: its long edge, from (-1, 3) to (3, -1),
// passes exactly through the corner (1, 1). Built on first use and kept.
const std::shared_ptr<Engine::Mesh>& BgTextureRenderer::FullScreenTriangle() {
  if (!_fullScreenTriangle) {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->set_name("My Post-Processing Stack Full-Screen Triangle");
    mesh->set_vertices({{-1, -1, 0}, {-1, 3, 0}, {3, -1, 0}});
    mesh->set_triangles({0, 1, 2});
    mesh->UploadMeshData(true);
    _fullScreenTriangle = std::move(mesh);
  }
  return _fullScreenTriangle;
}

void BgTextureRenderer::RenderBg(Engine::ScriptableRenderContext& context, Engine::RenderingData& renderingData) {
  Engine::Camera* camera = renderingData.cameraData.camera.get();
  // The pass runs for each camera, so others are turned away here; without a picture or its
  // material there is nothing to draw.
  if (!camera || camera != _cameraOf3D.get() || !tex || !_blitBgMat) return;
  Engine::CommandBuffer& cmd = Engine::CommandBufferPool::Get("BackgroundPicturePass");
  cmd.Clear();
  // The triangle's vertices are already in clip space: no view or projection.
  cmd.DrawMesh(FullScreenTriangle(), Engine::Matrix4x4::identity, _blitBgMat);
  context.ExecuteCommandBuffer(cmd);
  Engine::CommandBufferPool::Release(cmd);
}

void BgTextureRenderer::OnCameraCleanup(Engine::CommandBuffer& cmd) {
  if (_finalBlitMat && _currentRenderCamera.get() == _cameraOf3D.get()) cmd.ReleaseTemporaryRT(TempColorTexture);
}

void BgTextureRenderer::OnDestroy() {
  if (auto* bg = BackgroundPictureFeature::Ins) bg->SetActive(false, nullptr);
  if (auto* fg = FrontgroundPictureFeature::Ins) fg->SetActive(false, nullptr);
}

// Renders into the target the caller has set, with _cameraOf3D already found. The culling mask and
// clear flags are restored from saved values; MSAA, antialiasing and post-processing get fixed
// values afterwards, whatever they were, and the transparent background colour stays.
void BgTextureRenderer::RenderTex(std::optional<int> layerMask) {
  Engine::Camera& camera = *_cameraOf3D;
  auto* data = camera.GetComponent<Engine::PipelineCameraData>();
  const int mask = camera.cullingMask();
  const auto clear = camera.clearFlags();
  if (layerMask) camera.set_cullingMask(*layerMask);
  camera.set_clearFlags(Engine::CameraClearFlags::SolidColor);
  camera.set_backgroundColor(Engine::Color(0, 0, 0, 0));
  camera.set_allowMSAA(true);
  if (data) {
    data->set_antialiasing(Engine::AntialiasingMode::SubpixelMorphologicalAntiAliasing);
    data->set_antialiasingQuality(Engine::AntialiasingQuality::High);
    data->set_renderPostProcessing(false);
  }
  camera.Render();
  // Without this the camera would go on drawing into the baked texture.
  camera.set_targetTexture(nullptr);
  camera.set_cullingMask(mask);
  camera.set_clearFlags(clear);
  camera.set_allowMSAA(false);
  if (data) {
    data->set_antialiasing(Engine::AntialiasingMode::None);
    data->set_renderPostProcessing(true);
  }
}

std::shared_ptr<Engine::RenderTexture> BgTextureRenderer::Bake(int width, int height, float fov, int mask) {
  if (!_cameraOf3D) _cameraOf3D = GetComponent<Engine::Camera>();
  Engine::Camera& camera = *_cameraOf3D;
  auto texture = std::make_shared<Engine::RenderTexture>(width, height, 0, Engine::RenderTextureFormat::ARGB32);
  camera.set_targetTexture(texture);
  const float saved = camera.fieldOfView();
  camera.set_fieldOfView(fov);
  RenderTex(mask);
  camera.set_fieldOfView(saved);
  return texture;
}

// Takes what the camera sees minus the near layers, adds alwaysShot and removes alwaysNotShot
// last, so the latter wins. With culling 0111, near 0010, always 1000 and never 0001 in binary,
// the mask is 1100.
std::shared_ptr<Engine::RenderTexture> BgTextureRenderer::CreateBgTexture(int width, int height, float fov) {
  if (!_cameraOf3D) _cameraOf3D = GetComponent<Engine::Camera>();
  return Bake(width, height, fov, (alwaysShot | ((*_cameraOf3D).cullingMask() & ~nearMask)) & ~alwaysNotShot);
}

// Ignores the camera's own culling mask: a near layer is baked even if the camera hides it, unless
// alwaysNotShot lists it.
std::shared_ptr<Engine::RenderTexture> BgTextureRenderer::CreateNearTexture(int width, int height, float fov) {
  return Bake(width, height, fov, (nearMask | alwaysShot) & ~alwaysNotShot);
}

// Puts a base camera under the 3D camera, which becomes an overlay stacked on it. An existing
// child of that name is reused.
Engine::Camera* BgTextureRenderer::CreateBgCamera() {
  if (!_cameraOf3D) _cameraOf3D = GetComponent<Engine::Camera>();
  Engine::Camera& camera3D = *_cameraOf3D;
  Engine::GameObject* go = nullptr;
  for (int i = 0; i < transform()->childCount(); ++i)
    if (transform()->GetChild(i)->gameObject()->name() == "BackgroundPictureCamera") {
      go = transform()->GetChild(i)->gameObject();
      break;
    }
  if (!go) go = Engine::GameObject::Create("BackgroundPictureCamera");
  auto* bgCamera = go->GetComponent<Engine::Camera>();
  if (!bgCamera) bgCamera = go->AddComponent<Engine::Camera>();
  camera3D.gameObject()->set_tag("Untagged");
  go->set_tag("MainCamera");
  bgCamera->set_orthographic(camera3D.orthographic());
  bgCamera->set_fieldOfView(camera3D.fieldOfView());
  bgCamera->set_nearClipPlane(camera3D.nearClipPlane());
  bgCamera->set_farClipPlane(camera3D.farClipPlane());
  bgCamera->set_allowHDR(true);
  bgCamera->set_allowMSAA(true);
  // No layers: it draws no scene objects itself and leaves them to the stacked cameras.
  bgCamera->set_cullingMask(0);
  auto* bgData = go->GetComponent<Engine::PipelineCameraData>();
  if (!bgData) bgData = go->AddComponent<Engine::PipelineCameraData>();
  bgData->set_renderShadows(false);
  bgData->set_antialiasing(Engine::AntialiasingMode::None);
  bgData->set_renderType(Engine::CameraRenderType::Base);
  auto* data3D = camera3D.GetComponent<Engine::PipelineCameraData>();
  if (!data3D) data3D = camera3D.gameObject()->AddComponent<Engine::PipelineCameraData>();
  data3D->set_renderType(Engine::CameraRenderType::Overlay);
  // The 3D camera comes first, then its former overlays in their old order, so [ui] becomes [3D,
  // ui]; its own list is emptied since the base camera now holds them.
  std::vector<Engine::Ref<Engine::Camera>> stack{Engine::Ref<Engine::Camera>(&camera3D)};
  for (const auto& c : data3D->cameraStack()) stack.push_back(c);
  data3D->cameraStack().clear();
  bgData->cameraStack() = std::move(stack);
  go->transform()->SetParent(transform(), false);
  go->transform()->set_localPosition(Engine::Vector3::zero);
  go->transform()->set_rotation(Engine::Quaternion::identity);
  return bgCamera;
}

// Moves the objects with a renderer from Default to TempDefault, under root if it is set,
// otherwise in the whole scene.
void BgTextureRenderer::ChangeDefaultLayer() {
  const int from = Engine::LayerMask::NameToLayer("Default");
  const int to = Engine::LayerMask::NameToLayer("TempDefault");
  if (to < 0) return;  // the project has no such layer: nothing can move there
  auto move = [&](Engine::GameObject& top) {
    std::vector<Engine::GameObject*> found;
    top.VisitSubtree(false, [&](const Engine::GameObject& go) {
      if (go.layer() == from && go.GetComponent<Engine::Renderer>()) found.push_back(const_cast<Engine::GameObject*>(&go));
      return true;
    });
    for (auto* go : found) go->set_layer(to);
  };
  if (auto* scenery = root.get()) {
    move(*scenery);
    return;
  }
  for (auto* top : gameObject()->scene().GetRootGameObjects()) move(*top);
}
