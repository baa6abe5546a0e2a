/*
 * Registers MeshFilter for descriptions during static initialisation, with a "mesh" field whose
 * reader builds a new Mesh from JSON for each filter.
 */
#include "engine/render/MeshFilter.h"

#include <stdexcept>

#include "engine/scene/ComponentRegistry.h"

namespace Engine {
namespace {
const bool kRegistered = [] {
  ComponentRegistry::Register<MeshFilter>("MeshFilter").Field("mesh", [](MeshFilter& filter, const nlohmann::json& v) {
    if (!v.is_object()) throw std::invalid_argument("a mesh is an object with \"name\" and \"bounds\"");
    auto mesh = std::make_shared<Mesh>(v.value("name", std::string("Mesh")));
    for (const auto& [key, value] : v.items()) {
      if (key == "name") continue;
      if (key != "bounds") throw std::invalid_argument("unknown mesh field " + key);
      mesh->set_bounds(Bounds(value.at("center").get<Vector3>(), value.at("size").get<Vector3>()));
    }
    // Reached only once each key was accepted, so a bad description leaves the filter's previous
    // mesh.
    filter.set_sharedMesh(std::move(mesh));
  });
  return true;
}();
}  // namespace
}  // namespace Engine
