#pragma once
// What every collider type reads from a scene description besides its own shape.
#include <string>

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine::detail {

template <class T>
ComponentRegistry::Builder<T> RegisterCollider(const std::string& typeName) {
  auto builder = ComponentRegistry::Register<T>(typeName);
  builder.Field("isTrigger", [](T& c, const nlohmann::json& v) { c.isTrigger = v.get<bool>(); });
  return builder;
}

}  // namespace Engine::detail
