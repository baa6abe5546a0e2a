/*
 * Maps asset type names to the functions that load and unload them, and holds the catalogue's
 * shares of shared assets. The registry is built with its three built-in types on the first call
 * that needs it, so other code can register even during static initialisation. The built-in
 * loaders turn a bundle entry into a new object and throw when they cannot.
 */
#include "engine/catalog/AssetTypes.h"

#include <map>
#include <stdexcept>

#include "engine/render/Texture2D.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDescription.h"

namespace Engine {
namespace {
using nlohmann::json;

Object* LoadTemplate(const AssetSource& source) {
  const json& object = source.entry.at("object");
  if (object.is_object() && !object.contains("name")) {
    // The entry is const, so the name goes into a copy; an object that names itself keeps its own
    // name.
    json named = object;
    named["name"] = source.name;
    return SceneDescription::ReadTemplateJson(named, source.source);
  }
  return SceneDescription::ReadTemplateJson(object, source.source);
}

Object* LoadText(const AssetSource& source) {
  auto text = source.entry.find("text");
  auto file = source.entry.find("file");
  // "text" wins when both are present; one that is not a string falls through to "file".
  if (text != source.entry.end() && text->is_string())
    return new TextAsset(source.name, text->get<std::string>());
  if (file != source.entry.end() && file->is_string())
    return new TextAsset(source.name, source.ReadFile(file->get<std::string>()));
  throw std::runtime_error("a text asset needs \"text\" or \"file\" (text)");
}

Object* LoadPicture(const AssetSource& source) {
  auto file = source.entry.find("file");
  if (file == source.entry.end() || !file->is_string()) throw std::runtime_error("a 2D texture needs \"file\" (a PNG or JPEG picture)");
  const std::string bytes = source.ReadFile(file->get<std::string>());
  auto texture = std::make_unique<Texture2D>(1, 1);
  if (!texture->LoadImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}))
    throw std::runtime_error(file->get<std::string>() + " is no PNG or JPEG picture");
  texture->set_name(source.name);
  return texture.release();
}

struct Registry {
  // std::less<> lets Find search by string_view without building a string.
  std::map<std::string, AssetTypes::TypeInfo, std::less<>> types;
  Registry() {
    types["GameObject"] = {"GameObject", typeid(GameObject), LoadTemplate,
                           [](Object* o) { Object::DestroyImmediate(o); }};
    types["TextAsset"] = {"TextAsset", typeid(TextAsset), LoadText, [](Object* o) { delete o; }};
    types["Texture2D"] = {"Texture2D", typeid(Texture2D), LoadPicture, [](Object* o) { delete o; }};
  }
};

Registry& R() {
  static Registry registry;
  return registry;
}

// The catalogue's shares of loaded shared assets.
std::map<const Object*, std::shared_ptr<Object>>& Shares() {
  static std::map<const Object*, std::shared_ptr<Object>> shares;
  return shares;
}
}  // namespace

Object* AssetTypes::Keep(std::shared_ptr<Object> asset) {
  // Read before the move below empties asset.
  Object* object = asset.get();
  Shares()[object] = std::move(asset);
  return object;
}

void AssetTypes::Drop(Object* object) { Shares().erase(object); }

std::shared_ptr<Object> AssetTypes::Share(const Object* object) {
  auto it = Shares().find(object);
  return it == Shares().end() ? nullptr : it->second;
}

void AssetTypes::Add(TypeInfo info) {
  auto name = info.name;
  R().types[name] = std::move(info);
}

const AssetTypes::TypeInfo* AssetTypes::Find(std::string_view typeName) {
  auto it = R().types.find(typeName);
  // The pointer stays valid after later registrations: map nodes do not move, and a repeated name
  // is overwritten in place.
  return it == R().types.end() ? nullptr : &it->second;
}

std::string AssetTypes::NameOf(std::type_index type) {
  if (type == typeid(Object)) return "";
  // The map is sorted, so a type registered as both Mat and Material gives Mat.
  for (auto& [name, info] : R().types)
    if (info.type == type) return name;
  throw std::logic_error(std::string("no asset type is registered for ") + type.name());
}

// Names are compared as text, so asking for a base class other than Object does not find types
// derived from it.
bool AssetTypes::Matches(std::string_view locationType, std::string_view requested) {
  return requested.empty() || requested == "Object" || locationType == requested;
}

std::vector<std::string> AssetTypes::Names() {
  std::vector<std::string> names;
  for (auto& [name, info] : R().types) names.push_back(name);
  return names;
}

}  // namespace Engine
