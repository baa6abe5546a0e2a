/*
 * Turns a JSON object into a new Material: the keys are checked, the shader is looked up, then the
 * optional settings are applied over the material's defaults. A failure leaves by exception, so
 * the caller never receives a half-filled material.
 */
#include "engine/render/MaterialDescription.h"

#include <stdexcept>

namespace Engine {

namespace {
// A short array writes only its own components: [1, 0.5] sets indices 0 and 1 and leaves the rest
// as Vector4's default.
Vector4 ReadVector(const std::string& key, const nlohmann::json& v) {
  if (v.size() > 4) throw std::invalid_argument("material property " + key + ": more than four numbers");
  Vector4 out;
  for (std::size_t i = 0; i < v.size(); ++i) out[static_cast<int>(i)] = v.at(i).get<float>();
  return out;
}
}  // namespace

std::shared_ptr<Material> MaterialDescription::Read(const nlohmann::json& d) {
  if (!d.is_object()) throw std::invalid_argument("a material is a JSON object");
  // Refused before anything is built, so a misspelt optional key fails instead of being silently
  // ignored.
  for (auto& [key, value] : d.items())
    if (key != "name" && key != "shader" && key != "properties" && key != "keywords" && key != "renderQueue" &&
        key != "enableInstancing")
      throw std::invalid_argument("material: unknown key " + key);
  auto m = std::make_shared<Material>(Shader::Find(d.at("shader").get<std::string>()));
  if (d.contains("name")) m->set_name(d.at("name").get<std::string>());
  if (d.contains("properties")) {
    for (auto& [key, value] : d.at("properties").items()) {
      if (value.is_number()) m->SetFloat(key, value.get<float>());
      else if (value.is_array()) m->SetVector(key, ReadVector(key, value));
      else throw std::invalid_argument("material property " + key + ": a number or an array of numbers");
    }
  }
  if (d.contains("keywords"))
    for (auto& k : d.at("keywords")) m->EnableKeyword(k.get<std::string>());
  if (d.contains("renderQueue")) m->set_renderQueue(d.at("renderQueue").get<int>());
  if (d.contains("enableInstancing")) m->set_enableInstancing(d.at("enableInstancing").get<bool>());
  return m;
}

}  // namespace Engine
