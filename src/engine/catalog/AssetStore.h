#pragma once
// The loaded assets of the catalogue, each with a count of the loads that hold it, and the
// bundle files they were read from (internal to the catalogue). A bundle file is read and
// parsed once and kept, with an index of its entries by name, while the file keeps its time
// and size; a catalogue reset forgets every kept bundle.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/catalog/ResourceLocation.h"
#include "engine/scene/Object.h"

namespace Engine {

class AssetStore {
 public:
  // The asset at the location, loaded when no load holds it yet; adds a hold. Throws
  // CatalogException for a missing or damaged bundle, a missing entry, an unknown type or an
  // entry its loader refuses.
  static Object* Acquire(const ResourceLocation& location);
  // Drops a hold; the last one unloads the asset.
  static void Release(const ResourceLocation& location);
  // The entry of a scene (or any asset) in its bundle, as the file stands now.
  static nlohmann::json ReadEntry(const ResourceLocation& location);
  static std::size_t loadedCount();
  // Unloads everything (engine reset; game objects are gone already).
  static void Clear();
  // Forgets the kept bundles, so that every bundle is read again at its next use.
  static void ForgetBundles();
};

}  // namespace Engine
