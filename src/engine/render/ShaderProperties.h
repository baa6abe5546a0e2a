#pragma once
// Values of shader properties by id: floats, vectors (colours are vectors too, r g b a in
// x y z w) and textures. Materials and property blocks keep their values in one of these.
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/ShaderPropertyId.h"

namespace Engine {

class Texture;

class ShaderProperties {
 public:
  using Value = std::variant<float, Vector4, std::shared_ptr<Texture>>;

  void SetFloat(ShaderPropertyId p, float value) { values_[p.id] = value; }
  void SetVector(ShaderPropertyId p, Vector4 value) { values_[p.id] = value; }
  void SetColor(ShaderPropertyId p, Color value) { values_[p.id] = Vector4(value); }
  void SetTexture(ShaderPropertyId p, std::shared_ptr<Texture> value) { values_[p.id] = std::move(value); }

  // A property that was never set, or was set as another kind, reads as zero (no texture).
  float GetFloat(ShaderPropertyId p) const;
  Vector4 GetVector(ShaderPropertyId p) const;
  Color GetColor(ShaderPropertyId p) const { return Color(GetVector(p)); }
  std::shared_ptr<Texture> GetTexture(ShaderPropertyId p) const;

  bool Has(ShaderPropertyId p) const { return values_.count(p.id) != 0; }
  std::optional<Value> Find(ShaderPropertyId p) const;
  // Every id that has a value, in increasing order.
  std::vector<int> Ids() const;
  bool empty() const { return values_.empty(); }
  void Clear() { values_.clear(); }

 private:
  std::map<int, Value> values_;
};

}  // namespace Engine
