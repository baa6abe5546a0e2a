/*
 * Finds resource files, turns them into assets and caches the results. LoadAs and LoadTemplate
 * follow the same path: look in the cache under the lock, read the bytes through ReadBytes without
 * it, build the object, then take the lock again to store it. The readers, both caches and the
 * override folder live in one shared State behind one mutex. A type other than TextAsset needs its
 * reader registered before its first load.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/SafePath.h"
#include "engine/log/Log.h"
#include "engine/resources/BuiltinResources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneDescription.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

// The path's last segment without its last extension ("config/game.config" -> "game").
std::string_view Stem(std::string_view path) {
  const auto slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  // A dot in first place belongs to the name, so ".config" stays whole, while "a.b.json" gives
  // "a.b".
  return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

// The path without the last extension of its last segment.
std::string_view WithoutExtension(std::string_view path) {
  const auto slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  // For "config/game.config" the name starts at 7 and its stem has 4 characters, so the first 11
  // remain: "config/game".
  return path.substr(0, nameStart + Stem(path).size());
}

// Gives nullopt for a missing file, a folder or a file that does not open; the error_code overload
// keeps the check from throwing.
std::optional<std::string> ReadFile(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

// The path is compared whole, folders included, and the first table entry that matches wins.
std::optional<std::string> BuiltinByStem(std::string_view path) {
  for (std::size_t i = 0; i < detail::kBuiltinResourceCount; ++i) {
    const auto& e = detail::kBuiltinResources[i];
    if (WithoutExtension(e.path) == path)
      return std::string(reinterpret_cast<const char*>(e.data), e.size);
  }
  return std::nullopt;
}

std::optional<std::string> OverrideByStem(const std::string& folder, std::string_view path) {
  const fs::path file = fs::path(folder) / std::string(path);
  std::error_code ec;
  std::vector<fs::path> matches;
  // With the error_code forms a missing folder ends the loop with no matches instead of throwing.
  for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && Stem(it->path().filename().string()) == Stem(path) &&
        it->path().has_extension())
      matches.push_back(it->path());
  if (matches.empty()) return std::nullopt;
  // Directory order is unspecified; sorting makes the choice repeatable when several files share a
  // stem, so "game.config" wins over "game.json".
  std::sort(matches.begin(), matches.end());
  return ReadFile(matches.front());
}

struct State {
  std::mutex mutex;
  std::string overrideFolder;
  std::map<std::type_index, detail::ErasedResourceReader> readers;
  // The type is part of the key, so one path can be cached as several asset types side by side.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
  std::map<std::string, Ref<GameObject>, std::less<>> templates;
};

// Built on first use, so a reader registered from another file's static initialiser already finds
// it there.
State& Shared() {
  static State state;
  return state;
}

// Returns a copy, so callers can do their file access after the lock is released.
std::string OverrideFolder() {
  std::lock_guard lock(Shared().mutex);
  return Shared().overrideFolder;
}

std::shared_ptr<void> ReadTextAsset(std::string_view path, std::string_view text) {
  return std::make_shared<TextAsset>(std::string(Stem(path)), std::string(text));
}

}  // namespace

// Exact names go before stems, and within each step the override folder goes before the built-in
// table. An exact built-in match therefore beats an override file that matches only by stem.
std::optional<std::string> Resources::ReadBytes(std::string_view path) {
  if (!IsSafeRelativePath(path)) return std::nullopt;
  const std::string folder = OverrideFolder();
  if (!folder.empty())
    if (auto bytes = ReadFile(fs::path(folder) / std::string(path))) return bytes;
  if (auto bytes = BuiltinResources::Find(path)) return std::string(*bytes);
  if (!folder.empty())
    if (auto bytes = OverrideByStem(folder, path)) return bytes;
  return BuiltinByStem(path);
}

std::shared_ptr<void> Resources::LoadAs(std::type_index type, std::string_view path) {
  auto& shared = Shared();
  const std::pair key{type, std::string(path)};
  detail::ErasedResourceReader reader;
  {
    // The lock covers only the lookups. The mutex is not recursive, so a reader that loads another
    // resource would deadlock if it were still held while the reader runs.
    std::lock_guard lock(shared.mutex);
    if (auto hit = shared.cache.find(key); hit != shared.cache.end()) return hit->second;
    if (type == typeid(TextAsset)) {
      reader = ReadTextAsset;
    } else {
      auto found = shared.readers.find(type);
      // This is checked before the file is looked for, so an unregistered type throws even when
      // the path names nothing.
      if (found == shared.readers.end())
        throw std::logic_error(std::string("no resource reader is registered for ") +
                               type.name());
      reader = found->second;
    }
  }
  auto bytes = ReadBytes(path);
  // Failures are not cached: the next load of this path searches again.
  if (!bytes) return nullptr;
  std::shared_ptr<void> asset;
  try {
    asset = reader(path, *bytes);
  } catch (const std::exception& e) {
    Log::Error("Resources: cannot read \"" + std::string(path) + "\": " + e.what());
    return nullptr;
  }
  if (!asset) return nullptr;
  std::lock_guard lock(shared.mutex);
  // A load on another thread may have won meanwhile; its object is the one everyone keeps.
  return shared.cache.emplace(key, std::move(asset)).first->second;
}

GameObject* Resources::LoadTemplate(std::string_view path) {
  auto& shared = Shared();
  {
    std::lock_guard lock(shared.mutex);
    // An entry whose object is gone counts as a miss and falls through to a fresh read.
    if (auto hit = shared.templates.find(path); hit != shared.templates.end() && hit->second)
      return hit->second.get();
  }
  auto bytes = ReadBytes(path);
  if (!bytes) return nullptr;
  GameObject* loaded = nullptr;
  try {
    loaded = SceneDescription::ReadTemplate(*bytes, std::string(path));
  } catch (const std::exception& e) {
    Log::Error("Resources: cannot read \"" + std::string(path) + "\": " + e.what());
    return nullptr;
  }
  std::lock_guard lock(shared.mutex);
  // Assignment rather than emplace, because a stale entry may still sit under this path and must
  // be replaced.
  shared.templates[std::string(path)] = loaded;
  return loaded;
}

// A second registration for a type replaces the first; assets already cached stay as they are.
void Resources::Register(std::type_index type, detail::ErasedResourceReader reader) {
  std::lock_guard lock(Shared().mutex);
  Shared().readers[type] = std::move(reader);
}

void Resources::SetOverrideFolder(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::lock_guard lock(Shared().mutex);
  Shared().overrideFolder = std::move(folder);
  // Cached objects may come from the previous folder, so both caches are emptied under the same
  // lock that changes it.
  Shared().cache.clear();
  Shared().templates.clear();
}

std::string Resources::overrideFolder() { return OverrideFolder(); }

void Resources::UnloadUnusedAssets() {
  std::lock_guard lock(Shared().mutex);
  // An asset still held elsewhere lives on through its own shared_ptr, but the next load builds a
  // separate object.
  Shared().cache.clear();
  Shared().templates.clear();
}

}  // namespace Engine
