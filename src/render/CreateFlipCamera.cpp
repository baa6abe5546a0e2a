/*
 * Builds a mirrored copy of a camera once, in a routine started by Start. SetUp clones the
 * camera's object, strips it, points it at the reflection texture and layer, and hands that
 * texture to this object's material. It needs mainCamera, material and a Renderer on this object
 * to be in place.
 */
#include "render/CreateFlipCamera.h"

#include <vector>

#include "engine/app/Screen.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace {
const bool registered = [] {
  Engine::ComponentRegistry::Register<CreateFlipCamera>("CreateFlipCamera")
      .Field("reflectionLayerName", &CreateFlipCamera::reflectionLayerName);
  return true;
}();

// Mirrors the world in the plane y = 0 before the view transform.
Engine::Matrix4x4 Reflection() {
  // Negating the y row maps a point at height 3 to height -3 and leaves x and z unchanged.
  Engine::Matrix4x4 m = Engine::Matrix4x4::identity;
  m(1, 1) = -1;
  return m;
}

void SetLayerAll(Engine::GameObject& root, int layer) {
  // Objects are collected first and changed afterwards, so the walk itself modifies nothing.
  std::vector<Engine::GameObject*> all;
  root.VisitSubtree(true, [&](const Engine::GameObject& go) {
    all.push_back(const_cast<Engine::GameObject*>(&go));
    return true;
  });
  for (auto* go : all) go->set_layer(layer);
}
}  // namespace

void CreateFlipCamera::Start() { StartRoutine(SetUp()); }

Engine::Routine CreateFlipCamera::SetUp() {
  co_await Engine::NextFrame{};
  Engine::Camera& source = *mainCamera;
  auto* clone = Engine::Object::Instantiate(source.gameObject(), source.transform());
  // Without this the clone would share the source's tag, and a lookup by tag could find it
  // instead.
  clone->set_tag("Untagged");
  clone->transform()->set_localPosition(Engine::Vector3::zero);
  clone->transform()->set_localRotation(Engine::Quaternion::identity);
  // Only the camera itself is wanted: whatever else the camera's object carries goes now.
  std::vector<Engine::Component*> extra;
  // Only collects here: destroying a component inside the loop would shift the indices it walks.
  for (std::size_t i = 0; i < clone->componentCount(); ++i) {
    Engine::Component* c = clone->GetComponentAt(i);
    if (!dynamic_cast<Engine::Camera*>(c) && !dynamic_cast<Engine::PipelineCameraData*>(c) &&
        !dynamic_cast<Engine::Transform*>(c))
      extra.push_back(c);
  }
  for (auto* c : extra) Engine::Object::DestroyImmediate(c);

  // A texture assigned beforehand is kept with its own size; otherwise a 1080 by 1920 screen gives
  // 540 by 960.
  if (!reflectionTex) {
    reflectionTex = std::make_shared<Engine::RenderTexture>(Engine::Screen::width() / 2, Engine::Screen::height() / 2, 0,
                                                            Engine::RenderTextureFormat::DefaultHDR);
    reflectionTex->set_name("CreateFlipCamera");
  }
  const int layer = Engine::LayerMask::NameToLayer(reflectionLayerName);
  if (auto* target = needRenderObject.get()) SetLayerAll(*target, layer);

  auto* camera = clone->GetComponent<Engine::Camera>();
  reflection_ = camera;
  camera->set_cullingMask(1 << (layer & 31));
  camera->set_targetTexture(reflectionTex);
  camera->set_clearFlags(Engine::CameraClearFlags::SolidColor);
  camera->set_backgroundColor(Engine::Color(0, 0, 0, 0));
  camera->set_enabled(true);
  // Reflection stands on the right, so world points are mirrored first and then taken into the
  // camera's view.
  camera->set_worldToCameraMatrix(camera->worldToCameraMatrix() * Reflection());

  auto* data = clone->GetComponent<Engine::PipelineCameraData>();
  if (!data) data = clone->AddComponent<Engine::PipelineCameraData>();
  data->cameraStack().clear();
  data->set_renderShadows(false);
  data->set_renderPostProcessing(false);

  auto* surface = GetComponent<Engine::Renderer>();
  surface->set_sharedMaterial(material);
  material->SetTexture("_MainTex", reflectionTex);
}

// Destroys the texture whether SetUp made it or it was assigned from outside.
void CreateFlipCamera::OnDestroy() {
  if (reflectionTex) Engine::Object::Destroy(reflectionTex.get());
}
