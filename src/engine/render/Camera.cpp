#include "engine/render/Camera.h"

#include "engine/scene/ComponentRegistry.h"

namespace {
const bool registered = [] {
  Engine::ComponentRegistry::Register<Engine::Camera>("Camera").Field(
      "fieldOfView", [](Engine::Camera& c, const nlohmann::json& v) { c.set_fieldOfView(v.get<float>()); });
  return true;
}();
}  // namespace
