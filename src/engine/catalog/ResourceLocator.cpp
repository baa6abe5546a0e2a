#include "engine/catalog/ResourceLocator.h"

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "engine/catalog/AssetTypes.h"
#include "engine/catalog/CatalogException.h"
#include "engine/catalog/CatalogPath.h"

namespace Engine {
namespace {
using nlohmann::json;

[[noreturn]] void Fail(const std::string& source, const std::string& where, const std::string& what) {
  throw CatalogException(source + ": " + where + ": " + what);
}

std::string Text(const json& object, const char* key, const std::string& source,
                 const std::string& where, bool required) {
  auto it = object.find(key);
  if (it == object.end()) {
    if (required) Fail(source, where, std::string("\"") + key + "\" is missing");
    return {};
  }
  if (!it->is_string()) Fail(source, where + "." + key, "must be text");
  return it->get<std::string>();
}

bool IsGuid(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}
}  // namespace

std::shared_ptr<ResourceLocator> ResourceLocator::FromJson(std::string_view text, const std::string& source,
                                                           const std::string& folder) {
  if (text.size() > kMaxBytes)
    throw CatalogException(source + ": the catalogue has " + std::to_string(text.size()) +
                           " bytes, more than the " + std::to_string(kMaxBytes) + " a catalogue may have");
  json document;
  try {
    document = BoundedJson::Parse(text);
  } catch (const json::exception& e) {
    throw CatalogException(source + ": damaged catalogue: " + e.what());
  }
  if (!document.is_object()) Fail(source, "document", "must be an object");
  for (auto& [key, value] : document.items())
    if (key != "bundles" && key != "assets") Fail(source, key, "unknown key");

  std::map<std::string, std::string> bundles;
  if (auto it = document.find("bundles"); it != document.end()) {
    if (!it->is_array()) Fail(source, "bundles", "must be an array");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& b = (*it)[i];
      const std::string where = "bundles[" + std::to_string(i) + "]";
      if (!b.is_object()) Fail(source, where, "must be an object");
      const std::string name = Text(b, "name", source, where, true);
      const std::string file = Text(b, "file", source, where, true);
      if (!CatalogPath::IsSafeRelative(file))
        Fail(source, where + ".file", "\"" + file + "\" must be a path inside the catalogue's folder");
      if (!bundles.emplace(name, CatalogPath::Join(folder, file)).second)
        Fail(source, where, "bundle \"" + name + "\" is listed twice");
    }
  }

  auto locator = std::make_shared<ResourceLocator>(source);
  if (auto it = document.find("assets"); it != document.end()) {
    if (!it->is_array()) Fail(source, "assets", "must be an array");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& a = (*it)[i];
      const std::string where = "assets[" + std::to_string(i) + "]";
      if (!a.is_object()) Fail(source, where, "must be an object");
      for (auto& [key, value] : a.items())
        if (key != "address" && key != "type" && key != "bundle" && key != "guid" && key != "name")
          Fail(source, where + "." + key, "unknown key");
      ResourceLocation location;
      location.PrimaryKey = Text(a, "address", source, where, true);
      location.ResourceType = Text(a, "type", source, where, true);
      location.BundleName = Text(a, "bundle", source, where, true);
      location.Guid = Text(a, "guid", source, where, false);
      location.InternalId = Text(a, "name", source, where, false);
      if (location.InternalId.empty()) location.InternalId = location.PrimaryKey;
      if (location.PrimaryKey.empty()) Fail(source, where + ".address", "must not be empty");
      if (!location.Guid.empty() && !IsGuid(location.Guid))
        Fail(source, where + ".guid", "\"" + location.Guid + "\" is not 32 hexadecimal digits");
      if (location.ResourceType.empty()) Fail(source, where + ".type", "must not be empty");
      auto bundle = bundles.find(location.BundleName);
      if (bundle == bundles.end())
        Fail(source, where + ".bundle", "no bundle \"" + location.BundleName + "\" is listed");
      location.BundleInternalId = bundle->second;
      std::vector<ResourceLocation> same;
      if (locator->Locate(location.PrimaryKey, location.ResourceType, same))
        Fail(source, where, "\"" + location.PrimaryKey + "\" of type \"" + location.ResourceType + "\" is listed twice");
      if (!location.Guid.empty() && locator->Locate(location.Guid, {}, same) &&
          same.front().PrimaryKey != location.PrimaryKey)
        Fail(source, where + ".guid", "GUID " + location.Guid + " already names \"" + same.front().PrimaryKey + "\"");
      locator->Add(std::move(location));
    }
  }
  return locator;
}

void ResourceLocator::Add(ResourceLocation location) {
  const std::size_t index = locations_.size();
  keys_[location.PrimaryKey].push_back(index);
  if (!location.Guid.empty() && location.Guid != location.PrimaryKey) keys_[location.Guid].push_back(index);
  locations_.push_back(std::move(location));
}

bool ResourceLocator::Locate(std::string_view key, std::string_view typeName,
                             std::vector<ResourceLocation>& locations) const {
  locations.clear();
  auto it = keys_.find(key);
  if (it == keys_.end()) return false;
  for (std::size_t index : it->second)
    if (AssetTypes::Matches(locations_[index].ResourceType, typeName)) locations.push_back(locations_[index]);
  return !locations.empty();
}

std::vector<std::string> ResourceLocator::Keys() const {
  std::vector<std::string> keys;
  for (auto& [key, indices] : keys_) keys.push_back(key);
  return keys;
}

}  // namespace Engine
