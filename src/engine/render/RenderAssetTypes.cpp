// Materials as catalogue assets (2D textures are one of the catalogue's own types). In a bundle:
//
//   { "name": "Glow", "type": "Material", "shader": "Game/Lit", "properties": { "_Alpha": 0.5 },
//     "textures": { "_MainTex": "textures/glow.png" } }
//
// A material takes the keys of engine/render/MaterialDescription.h, and "textures" names
// PNG or JPEG pictures beside the bundle for its texture properties.
#include <stdexcept>

#include "engine/catalog/AssetTypes.h"
#include "engine/render/MaterialDescription.h"
#include "engine/render/Texture2D.h"

namespace Engine {

namespace {
std::shared_ptr<Texture2D> ReadPicture(const AssetSource& source, const std::string& file) {
  std::string bytes = source.ReadFile(file);
  auto texture = std::make_shared<Texture2D>(256, 256, TextureFormat::RGBA32, false);
  if (!texture->LoadImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())))
    throw std::runtime_error(file + " is no PNG or JPEG picture");
  return texture;
}

std::shared_ptr<Material> LoadMaterial(const AssetSource& source) {
  nlohmann::json description = source.entry;
  description.erase("type");
  description.erase("name");
  nlohmann::json textures = description.value("textures", nlohmann::json::object());
  description.erase("textures");
  auto material = MaterialDescription::Read(description);
  material->set_name(source.name);
  for (auto& [property, file] : textures.items()) {
    auto texture = ReadPicture(source, file.get<std::string>());
    texture->set_name(file.get<std::string>());
    material->SetTexture(property, std::move(texture));
  }
  return material;
}

const bool registered = [] {
  AssetTypes::RegisterShared<Material>("Material", LoadMaterial);
  return true;
}();
}  // namespace

}  // namespace Engine
