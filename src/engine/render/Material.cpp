/*
 * Construction, copying and keyword removal for materials; a copy shares the shader but owns its
 * values and keywords.
 */
#include "engine/render/Material.h"

namespace Engine {

// The name is read before the move because the Object base is initialised ahead of shader_.
Material::Material(std::shared_ptr<Shader> shader) : Object(shader ? shader->name() : std::string()), shader_(std::move(shader)) {}

Material::Material(const Material& source)
    : Object(source),
      shader_(source.shader_),
      properties_(source.properties_),
      keywords_(source.keywords_),
      renderQueue_(source.renderQueue_),
      enableInstancing_(source.enableInstancing_) {}

void Material::DisableKeyword(std::string_view keyword) {
  auto it = keywords_.find(keyword);
  if (it != keywords_.end()) keywords_.erase(it);
}

}  // namespace Engine
