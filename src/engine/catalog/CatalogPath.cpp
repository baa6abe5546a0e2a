/*
 * Splits and joins slash-separated paths as plain text, without touching the file system.
 */
#include "engine/catalog/CatalogPath.h"

#include "engine/core/SafePath.h"

namespace Engine::CatalogPath {

bool IsSafeRelative(std::string_view path) { return IsSafeRelativePath(path); }

std::string Folder(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  // The root keeps its slash: "/a.json" gives "/", while "a.json" has no folder.
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::string Join(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string joined(folder);
  // Avoids a doubled slash after "/" or "data/".
  if (joined.back() != '/') joined += '/';
  joined += name;
  return joined;
}

}  // namespace Engine::CatalogPath
