#pragma once
// Values a renderer draws with in place of its materials' own, without copying the materials.
// A block is a plain value: SetPropertyBlock copies it into the renderer, and the renderer
// keeps those values until the next SetPropertyBlock.
#include <memory>

#include "engine/render/ShaderProperties.h"

namespace Engine {

class MaterialPropertyBlock {
 public:
  void SetFloat(ShaderPropertyId p, float value) { properties_.SetFloat(p, value); }
  void SetInt(ShaderPropertyId p, int value) { properties_.SetFloat(p, static_cast<float>(value)); }
  void SetVector(ShaderPropertyId p, Vector4 value) { properties_.SetVector(p, value); }
  void SetColor(ShaderPropertyId p, Color value) { properties_.SetColor(p, value); }
  void SetTexture(ShaderPropertyId p, std::shared_ptr<Texture> value) { properties_.SetTexture(p, std::move(value)); }
  float GetFloat(ShaderPropertyId p) const { return properties_.GetFloat(p); }
  Vector4 GetVector(ShaderPropertyId p) const { return properties_.GetVector(p); }
  Color GetColor(ShaderPropertyId p) const { return properties_.GetColor(p); }
  std::shared_ptr<Texture> GetTexture(ShaderPropertyId p) const { return properties_.GetTexture(p); }
  bool HasProperty(ShaderPropertyId p) const { return properties_.Has(p); }

  bool isEmpty() const { return properties_.empty(); }
  void Clear() { properties_.Clear(); }
  const ShaderProperties& properties() const { return properties_; }

 private:
  ShaderProperties properties_;
};

}  // namespace Engine
