/*
 * Measures an object's world bounds and puts the camera where they fill the view. Awake resolves
 * the camera link first, since framing dereferences it, and frames once if a SpaceStationManager
 * sits on the same object. A measured framing leaves its bounds in _bounds and a cached one reads
 * them back, so a measured framing must come first.
 */
#include "station/ObjectFillScreen.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "station/SceneLinks.h"
#include "station/StationMessages.h"
#include "station/SpaceStationManager.h"

namespace {
// A key that is absent keeps the struct's default, so an empty description gives margin 1 and no
// offsets.
FillScreenData ReadFillScreenData(const nlohmann::json& v) {
  FillScreenData d;
  d.margin = v.value("margin", d.margin);
  d.yoffset = v.value("yoffset", d.yoffset);
  d.xoffset = v.value("xoffset", d.xoffset);
  d.zoffset = v.value("zoffset", d.zoffset);
  return d;
}

const bool kRegistered = [] {
  Engine::ComponentRegistry::Register<ObjectFillScreen>("ObjectFillScreen")
      .Field("mainCamera", &ObjectFillScreen::mainCameraPath)
      .Field("data", [](ObjectFillScreen& f, const nlohmann::json& v) { f.data = ReadFillScreenData(v); });
  return true;
}();
}  // namespace

Engine::Bounds ObjectFillScreen::GetMaxBounds(const Engine::GameObject* object) {
  const auto renderers = object->GetComponentsInChildren<Engine::Renderer>(false);
  if (renderers.empty()) return Engine::Bounds(object->transform()->position(), Engine::Vector3::zero);
  // Starting from a real renderer's box keeps the world origin out of the result.
  Engine::Bounds bounds = renderers.front()->bounds();
  for (std::size_t i = 1; i < renderers.size(); ++i) bounds.Encapsulate(renderers[i]->bounds());
  return bounds;
}

void ObjectFillScreen::MoveCameraToFillScreenWithObject(const FillScreenData& framing, Engine::Vector3 cameraGlobleOffset,
                                                        bool useCacheBound) {
  data = framing;
  Engine::Bounds bounds;
  if (useCacheBound) {
    if (!_bounds) {
      Engine::Log::Error(kBoundsNotSet);
      return;
    }
    bounds = *_bounds;
  } else {
    bounds = GetMaxBounds(gameObject());
    _bounds = bounds;
  }
  auto& camera = *mainCamera;
  const float e = bounds.extents.magnitude();
  const float fov = camera.lens.fieldOfView;
  // Sine, because the edge of the view touches the sphere: half-diagonal 10, margin 1 and a 60
  // degree field of view give 10 / sin 30° = 20, before the two z offsets.
  const float distance =
      e * data.margin / std::sin(fov * 0.5f * Engine::Mathf::Deg2Rad) + data.zoffset + cameraGlobleOffset.z;
  auto* t = camera.transform();
  const Engine::Vector3 right = t->right(), up = t->up(), forward = t->forward();
  t->set_position(bounds.center + right * data.xoffset + right * cameraGlobleOffset.x + up * data.yoffset +
                  up * cameraGlobleOffset.y - forward * distance);
}

void ObjectFillScreen::Awake() {
  ResolveLink(mainCamera, mainCameraPath);
  if (auto* manager = GetComponent<SpaceStationManager>())
    MoveCameraToFillScreenWithObject(data, manager->cameraGlobleOffset);
}
