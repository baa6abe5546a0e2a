/*
 * Registers the trail component under the name "TrailRenderer" during static initialisation, with
 * a JSON field that sets its enabled switch.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/scene/ComponentRegistry.h"

namespace {
const bool registered = [] {
  Engine::ComponentRegistry::Register<Engine::TrailRenderer>("TrailRenderer")
      .Field("enabled", [](Engine::TrailRenderer& t, const nlohmann::json& v) { t.set_enabled(v.get<bool>()); });
  return true;
}();
}  // namespace
