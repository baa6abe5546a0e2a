/*
 * Loads catalogue assets out of JSON bundle files and counts the loads that hold each one. Acquire
 * looks for a record under the location's key; on a miss it finds the entry through FindEntry and
 * ReadBundle, runs the loader of its type and stores a record. Release drops a hold and unloads at
 * zero. Records and parsed bundles sit in separate static maps, so unloading an asset leaves its
 * bundle kept. Neither map is locked, so calls must not overlap between threads.
 */
#include "engine/catalog/AssetStore.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <unordered_map>

#include <sys/stat.h>

#include "engine/core/BoundedJson.h"
#include "engine/catalog/AssetTypes.h"
#include "engine/catalog/Catalog.h"
#include "engine/catalog/CatalogException.h"
#include "engine/catalog/CatalogPath.h"
#include "engine/catalog/CatalogProbes.h"
#include "engine/scene/Ref.h"

namespace Engine {
namespace {
using nlohmann::json;

// The plain pointer object dangles once the asset is destroyed elsewhere, so alive must be tested
// before it is used. The unload function is a copy taken at load time, so registering the type
// again does not change how this asset is unloaded.
struct Record {
  Object* object = nullptr;
  Ref<Object> alive;
  std::function<void(Object*)> unload;
  int holds = 0;
};

std::map<std::string, Record>& Records() {
  static std::map<std::string, Record> records;
  return records;
}

// PrimaryKey is left out: two keys that lead to the same entry of the same bundle share one record
// and its count.
std::string RecordKey(const ResourceLocation& l) {
  return l.BundleInternalId + '\n' + l.InternalId + '\n' + l.ResourceType;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

ResourceLocation BundleLocation(const ResourceLocation& asset) {
  ResourceLocation bundle;
  bundle.PrimaryKey = asset.BundleName;
  bundle.InternalId = asset.BundleInternalId;
  bundle.ResourceType = "AssetBundle";
  return bundle;
}

// A bundle file as it was read: its entries, with the index of each name (the first entry of a
// name wins, as a search from the start would find it), and what the file looked like.
struct Bundle {
  json document;
  std::unordered_map<std::string, std::size_t> byName;
  std::int64_t modified = 0;  // nanoseconds
  std::int64_t size = 0;
};

// Parsed bundles by the path they were read from. An entry serves as long as its file keeps its
// time and size; a catalogue reset drops them all.
std::unordered_map<std::string, std::shared_ptr<const Bundle>>& Bundles() {
  static std::unordered_map<std::string, std::shared_ptr<const Bundle>> bundles;
  return bundles;
}

[[noreturn]] void Unreadable(const ResourceLocation& asset, const std::string& path) {
  throw CatalogException("Catalog: bundle \"" + asset.BundleName + "\" of \"" + asset.PrimaryKey +
                         "\" cannot be read from \"" + path + "\"");
}

std::shared_ptr<const Bundle> ReadBundle(const ResourceLocation& asset, std::string& path) {
  path = Catalog::TransformInternalId(BundleLocation(asset));
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    Bundles().erase(path);
    Unreadable(asset, path);
  }
  // Taken before the file is read: if a rewrite in between changes time or size, the bundle is
  // kept under the older stamp and the next call reads it again. A time of 2 s and 5 ns becomes
  // 2000000005.
  const std::int64_t modified = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  const std::int64_t size = static_cast<std::int64_t>(info.st_size);
  auto& bundles = Bundles();
  if (auto it = bundles.find(path); it != bundles.end()) {
    if (it->second->modified == modified && it->second->size == size) return it->second;
    bundles.erase(it);
  }
  auto text = ReadFile(path);
  if (!text) Unreadable(asset, path);
  auto bundle = std::make_shared<Bundle>();
  try {
    bundle->document = BoundedJson::Parse(*text);
  } catch (const json::exception& e) {
    throw CatalogException("Catalog: bundle \"" + path + "\" is damaged: " + e.what());
  }
  const json& document = bundle->document;
  const json* assets = document.is_object() && document.contains("assets") ? &document["assets"] : nullptr;
  if (!assets || !assets->is_array())
    throw CatalogException("Catalog: bundle \"" + path + "\" has no \"assets\" array");
  for (std::size_t index = 0; index < assets->size(); ++index) {
    const json& e = (*assets)[index];
    // emplace leaves an existing name alone, and entries without a text name are skipped but keep
    // their place: for [7, {"name":"a"}, {"name":"a"}] the map holds a at index 1.
    if (e.is_object() && e.value("name", json()).is_string()) bundle->byName.emplace(e["name"].get<std::string>(), index);
  }
  bundle->modified = modified;
  bundle->size = size;
  // Stored only after parsing and indexing succeeded, so a damaged bundle is read again at each
  // request.
  bundles[path] = bundle;
  return bundle;
}

// The bundle's entry for the asset, and the index it has there.
json FindEntry(const ResourceLocation& asset, std::string& path, std::size_t& index) {
  const auto bundle = ReadBundle(asset, path);
  auto found = bundle->byName.find(asset.InternalId);
  if (found == bundle->byName.end())
    throw CatalogException("Catalog: bundle \"" + path + "\" holds no asset \"" + asset.InternalId + "\"");
  index = found->second;
  // Returns a copy, so the entry outlives a bundle that is dropped or replaced later.
  return bundle->document["assets"][index];
}

std::string ReadBeside(const ResourceLocation& asset, const std::string& relative) {
  if (!CatalogPath::IsSafeRelative(relative))
    throw CatalogException("file \"" + relative + "\" must be a path inside the bundle's folder");
  ResourceLocation file;
  file.PrimaryKey = relative;
  file.InternalId = CatalogPath::Join(CatalogPath::Folder(asset.BundleInternalId), relative);
  file.ResourceType = "File";
  const std::string path = Catalog::TransformInternalId(file);
  auto bytes = ReadFile(path);
  if (!bytes) throw CatalogException("file \"" + relative + "\" cannot be read from \"" + path + "\"");
  return *bytes;
}
}  // namespace

json AssetStore::ReadEntry(const ResourceLocation& location) {
  std::string path;
  std::size_t index = 0;
  return FindEntry(location, path, index);
}

Object* AssetStore::Acquire(const ResourceLocation& location) {
  auto& records = Records();
  const std::string key = RecordKey(location);
  if (auto it = records.find(key); it != records.end()) {
    if (it->second.alive) {
      ++it->second.holds;
      return it->second.object;
    }
    records.erase(it);  // destroyed behind the catalogue's back (an engine reset): read again
  }
  const AssetTypes::TypeInfo* type = AssetTypes::Find(location.ResourceType);
  if (!type)
    throw CatalogException("Catalog: \"" + location.PrimaryKey + "\" has the unknown asset type \"" +
                           location.ResourceType + "\"");
  std::string path;
  std::size_t index = 0;
  const json entry = FindEntry(location, path, index);
  const std::string entryType = entry.value("type", json()).is_string() ? entry["type"].get<std::string>() : "";
  if (entryType != location.ResourceType)
    throw CatalogException("Catalog: bundle \"" + path + "\" holds \"" + location.InternalId + "\" as \"" +
                           entryType + "\", the catalogue says \"" + location.ResourceType + "\"");
  // The source refers to the local entry and, through the lambda, to location, so it is good only
  // during the load call; a loader must not keep it.
  AssetSource source{location.InternalId, location.ResourceType, entry,
                     path + ": assets[" + std::to_string(index) + "] (" + location.InternalId + ")",
                     [&location](const std::string& relative) { return ReadBeside(location, relative); }};
  CatalogProbes::CountLoad(location.PrimaryKey);
  Object* object = nullptr;
  try {
    object = type->load(source);
  } catch (const CatalogException& e) {
    throw CatalogException(source.source + ": " + e.what());
  } catch (const std::exception& e) {
    // rfind(path, 0) == 0 tests whether the message starts with the path. For the path a.json,
    // "a.json: bad" stays as it is, while "bad" from entry 3 named x becomes "a.json: assets[3]
    // (x): bad".
    throw CatalogException(std::string(e.what()).rfind(path, 0) == 0 ? std::string(e.what())
                                                                      : source.source + ": " + e.what());
  }
  if (!object) throw CatalogException(source.source + ": the loader gave nothing");
  if (object->name().empty()) object->set_name(location.InternalId);
  // Reached only when nothing has thrown, so a failed load leaves no record and the next Acquire
  // starts afresh.
  Record record;
  record.object = object;
  record.alive = object;
  record.unload = type->unload;
  record.holds = 1;
  records.emplace(key, std::move(record));
  return object;
}

void AssetStore::Release(const ResourceLocation& location) {
  auto& records = Records();
  auto it = records.find(RecordKey(location));
  // A location without a record is ignored. Two holds drop to one and return here; one drops to
  // zero and goes on to the unload.
  if (it == records.end() || --it->second.holds > 0) return;
  // Taken out of the map before unload runs, so that an unload that calls back into the store does
  // not meet this record again.
  Record record = std::move(it->second);
  records.erase(it);
  if (record.alive) record.unload(record.object);
}

std::size_t AssetStore::loadedCount() { return Records().size(); }

void AssetStore::ForgetBundles() { Bundles().clear(); }

void AssetStore::Clear() {
  ForgetBundles();
  // Moved to a local map so that unloads calling back find no records. The clear() is needed
  // because a moved-from map is only promised to be valid, not empty.
  auto records = std::move(Records());
  Records().clear();
  for (auto& [key, record] : records)
    if (record.alive) record.unload(record.object);
}

}  // namespace Engine
