#pragma once
// Materials written as JSON, in scene descriptions (a renderer's "materials") and as assets:
//
//   { "name": "Glow", "shader": "Game/Lit",
//     "properties": { "_Alpha": 0.5, "_BaseColor": [1, 0.5, 0, 1] },
//     "keywords": ["_EMISSION"], "renderQueue": 3000, "enableInstancing": true }
//
// A number is a float property, an array of up to four numbers a vector (colours are
// vectors). Every key but "shader" may be left out. A value of the wrong kind or an unknown
// key throws nlohmann::json exceptions or std::invalid_argument, naming the key.
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/render/Material.h"

namespace Engine {

class MaterialDescription {
 public:
  static std::shared_ptr<Material> Read(const nlohmann::json& description);
};

}  // namespace Engine
