#pragma once
// A table of keys to locations: what a content catalogue file (catalog.json) holds once it is
// read. Keys are addresses and GUIDs; a key may have several locations (one per type).
// The file form is described in docs/engine-catalog.md.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <cstddef>

#include "engine/catalog/ResourceLocation.h"

namespace Engine {

class ResourceLocator {
 public:
  explicit ResourceLocator(std::string locatorId) : locatorId_(std::move(locatorId)) {}

  // The largest catalogue document read; a larger one is refused before it is parsed.
  static constexpr std::size_t kMaxBytes = 32u << 20;

  // Reads a catalogue document. Bundle files named in it are relative to `folder` (the
  // catalogue file's own folder). Throws CatalogException naming `source` and the place.
  static std::shared_ptr<ResourceLocator> FromJson(std::string_view text, const std::string& source,
                                                   const std::string& folder);

  const std::string& LocatorId() const { return locatorId_; }

  // Adds a location under its primary key and, when it has one, its GUID.
  void Add(ResourceLocation location);

  // The locations of `key` whose type matches `typeName` ("" or "Object": any type), in the
  // order they were added. False (and `locations` empty) when there is none.
  bool Locate(std::string_view key, std::string_view typeName,
              std::vector<ResourceLocation>& locations) const;

  // Every location, in the order they were added.
  const std::vector<ResourceLocation>& Locations() const { return locations_; }
  // Every key (addresses and GUIDs), sorted.
  std::vector<std::string> Keys() const;

 private:
  std::string locatorId_;
  std::vector<ResourceLocation> locations_;
  std::map<std::string, std::vector<std::size_t>, std::less<>> keys_;
};

using ResourceLocatorPtr = std::shared_ptr<ResourceLocator>;

}  // namespace Engine
