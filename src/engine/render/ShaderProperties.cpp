/*
 * Looks up property values by id in a map of variants, where the typed getters fall back to a
 * default and Find reports absence.
 */
#include "engine/render/ShaderProperties.h"

namespace Engine {

namespace {
template <class T>
T Read(const std::map<int, ShaderProperties::Value>& values, int id) {
  auto it = values.find(id);
  if (it == values.end()) return T{};
  // get_if yields null when another kind is stored, so reading a vector as a float gives 0 instead
  // of throwing.
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return T{};
}
}  // namespace

float ShaderProperties::GetFloat(ShaderPropertyId p) const { return Read<float>(values_, p.id); }
Vector4 ShaderProperties::GetVector(ShaderPropertyId p) const { return Read<Vector4>(values_, p.id); }
std::shared_ptr<Texture> ShaderProperties::GetTexture(ShaderPropertyId p) const {
  return Read<std::shared_ptr<Texture>>(values_, p.id);
}

// Unlike the getters, this tells an unset property from one set to zero, and returns the value
// whatever its kind.
std::optional<ShaderProperties::Value> ShaderProperties::Find(ShaderPropertyId p) const {
  auto it = values_.find(p.id);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::vector<int> ShaderProperties::Ids() const {
  std::vector<int> ids;
  ids.reserve(values_.size());
  // The map iterates by key, which gives the increasing order.
  for (auto& [id, value] : values_) ids.push_back(id);
  return ids;
}

}  // namespace Engine
