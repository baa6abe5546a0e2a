// Scene descriptions can hold the renderers and the pipeline's camera data.
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialDescription.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

namespace {
// Registers T under the given name with the fields that map to setters of the Renderer base, then
// hands back the builder so the caller can chain fields of its own kind onto it. Enum fields are
// read as plain numbers: a shadowCastingMode of 2 becomes TwoSided.
template <class T>
ComponentRegistry::Builder<T> RegisterRenderer(const std::string& name) {
  auto builder = ComponentRegistry::Register<T>(name);
  builder.Field("materials",
             [](T& r, const nlohmann::json& v) {
               // The whole list is read before it is set, so an entry that throws leaves the
               // renderer's materials as they were. An empty array sets an empty list.
               std::vector<std::shared_ptr<Material>> list;
               for (auto& m : v) list.push_back(MaterialDescription::Read(m));
               r.set_sharedMaterials(std::move(list));
             })
      .Field("bounds",
             [](T& r, const nlohmann::json& v) {
               // Both keys are required, because at() throws when one is missing. The box is in
               // the object's own space; Renderer::bounds turns it into a world box.
               r.set_localBounds(Bounds(v.at("center").get<Vector3>(), v.at("size").get<Vector3>()));
             })
      .Field("shadowCastingMode",
             [](T& r, const nlohmann::json& v) { r.set_shadowCastingMode(static_cast<ShadowCastingMode>(v.get<int>())); })
      .Field("receiveShadows", [](T& r, const nlohmann::json& v) { r.set_receiveShadows(v.get<bool>()); })
      .Field("sortingOrder", [](T& r, const nlohmann::json& v) { r.set_sortingOrder(v.get<int>()); });
  return builder;
}

// Sprite and particle renderers each declare their own maskInteraction and share no base that has
// it, so a template is what lets one field definition reach both setters. The value 1 means
// VisibleInsideMask.
template <class T>
void RegisterMaskedRenderer(const std::string& name) {
  RegisterRenderer<T>(name).Field("maskInteraction", [](T& r, const nlohmann::json& v) {
    r.set_maskInteraction(static_cast<SpriteMaskInteraction>(v.get<int>()));
  });
}

// The constant exists for the side effect of its initialiser, which fills the registry while
// static objects are being initialised.
const bool registered = [] {
  RegisterRenderer<MeshRenderer>("MeshRenderer");
  RegisterRenderer<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  RegisterMaskedRenderer<SpriteRenderer>("SpriteRenderer");
  RegisterMaskedRenderer<ParticleSystemRenderer>("ParticleSystemRenderer");
  RegisterRenderer<TrailRenderer>("TrailRenderer").Field("time", [](TrailRenderer& t, const nlohmann::json& v) {
    t.set_time(v.get<float>());
  });
  RegisterRenderer<LineRenderer>("LineRenderer")
      .Field("startWidth", [](LineRenderer& l, const nlohmann::json& v) { l.set_startWidth(v.get<float>()); })
      .Field("endWidth", [](LineRenderer& l, const nlohmann::json& v) { l.set_endWidth(v.get<float>()); })
      .Field("useWorldSpace", [](LineRenderer& l, const nlohmann::json& v) { l.set_useWorldSpace(v.get<bool>()); })
      .Field("positions", [](LineRenderer& l, const nlohmann::json& v) { l.SetPositions(v.get<std::vector<Vector3>>()); });
  // Registered directly rather than through RegisterRenderer, so it takes none of the shared
  // renderer fields such as materials or bounds.
  ComponentRegistry::Register<PipelineCameraData>("PipelineCameraData")
      .Field("renderPostProcessing",
             [](PipelineCameraData& d, const nlohmann::json& v) { d.set_renderPostProcessing(v.get<bool>()); })
      .Field("renderShadows", [](PipelineCameraData& d, const nlohmann::json& v) { d.set_renderShadows(v.get<bool>()); })
      .Field("antialiasing",
             [](PipelineCameraData& d, const nlohmann::json& v) { d.set_antialiasing(static_cast<AntialiasingMode>(v.get<int>())); })
      .Field("renderType",
             [](PipelineCameraData& d, const nlohmann::json& v) { d.set_renderType(static_cast<CameraRenderType>(v.get<int>())); });
  return true;
}();
}  // namespace

}  // namespace Engine
