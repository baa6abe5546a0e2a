#pragma once
// A shader property named by its id. Every name maps to one id for the whole run
// (Shader::PropertyToID), so members that take a property accept either form:
// material->SetFloat("_Alpha", 1) and material->SetFloat(alphaId, 1) reach the same value.
#include <string>
#include <string_view>

namespace Engine {

struct ShaderPropertyId {
  int id = 0;

  ShaderPropertyId(int id_) : id(id_) {}
  ShaderPropertyId(std::string_view name);
  ShaderPropertyId(const std::string& name) : ShaderPropertyId(std::string_view(name)) {}
  ShaderPropertyId(const char* name) : ShaderPropertyId(std::string_view(name)) {}

  // The name the id was made from; "" for an id no name gave.
  const std::string& name() const;
};

}  // namespace Engine
