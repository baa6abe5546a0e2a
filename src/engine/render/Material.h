#pragma once
// A material: a shader and the values of its properties, addressed by name or by property id
// (see ShaderPropertyId.h). Headless nothing is drawn; the material keeps what was set, so
// whoever animates or swaps materials can be checked.
//
// Materials are assets shared by pointer (std::shared_ptr): renderers that show the same
// material hold the same object. Object::Destroy makes a material read as none for Refs and
// handles; its memory goes with the last holder.
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"

namespace Engine {

class Texture;

class Material final : public Object {
 public:
  explicit Material(std::shared_ptr<Shader> shader);
  // A copy with the same shader, values, keywords and switches; a new object with the same name.
  Material(const Material& source);

  const std::shared_ptr<Shader>& shader() const { return shader_; }
  void set_shader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }

  // A property counts as present once a value was set for it (from the material's
  // description or by code).
  bool HasProperty(ShaderPropertyId p) const { return properties_.Has(p); }
  float GetFloat(ShaderPropertyId p) const { return properties_.GetFloat(p); }
  void SetFloat(ShaderPropertyId p, float value) { properties_.SetFloat(p, value); }
  int GetInt(ShaderPropertyId p) const { return static_cast<int>(properties_.GetFloat(p)); }
  void SetInt(ShaderPropertyId p, int value) { properties_.SetFloat(p, static_cast<float>(value)); }
  Color GetColor(ShaderPropertyId p) const { return properties_.GetColor(p); }
  void SetColor(ShaderPropertyId p, Color value) { properties_.SetColor(p, value); }
  Vector4 GetVector(ShaderPropertyId p) const { return properties_.GetVector(p); }
  void SetVector(ShaderPropertyId p, Vector4 value) { properties_.SetVector(p, value); }
  std::shared_ptr<Texture> GetTexture(ShaderPropertyId p) const { return properties_.GetTexture(p); }
  void SetTexture(ShaderPropertyId p, std::shared_ptr<Texture> value) { properties_.SetTexture(p, std::move(value)); }
  const ShaderProperties& properties() const { return properties_; }

  // "_Color" and "_MainTex", the properties most shaders share.
  Color color() const { return GetColor("_Color"); }
  void set_color(Color value) { SetColor("_Color", value); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void set_mainTexture(std::shared_ptr<Texture> value) { SetTexture("_MainTex", std::move(value)); }

  // -1: the shader's own queue.
  int renderQueue() const { return renderQueue_; }
  void set_renderQueue(int value) { renderQueue_ = value; }
  bool enableInstancing() const { return enableInstancing_; }
  void set_enableInstancing(bool value) { enableInstancing_ = value; }

  void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.count(keyword) != 0; }
  const std::set<std::string, std::less<>>& shaderKeywords() const { return keywords_; }

  // Takes the values of another material (its shader stays this material's own).
  void CopyPropertiesFromMaterial(const Material& other) { properties_ = other.properties_; }

 private:
  std::shared_ptr<Shader> shader_;
  ShaderProperties properties_;
  std::set<std::string, std::less<>> keywords_;
  int renderQueue_ = -1;
  bool enableInstancing_ = false;
};

}  // namespace Engine
