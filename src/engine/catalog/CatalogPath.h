#pragma once
// Path rules of catalogue and bundle files (internal to the catalogue).
#include <string>
#include <string_view>

namespace Engine::CatalogPath {

// A name relative to a folder that stays inside it: not empty, not absolute, no "..", no
// back slashes, drive letters or NUL bytes. Catalogue and bundle files come with hot updates,
// so they must not reach files outside the content.
bool IsSafeRelative(std::string_view path);
// The folder part of a path ("" when there is none).
std::string Folder(std::string_view path);
// folder + "/" + name (just name when folder is empty).
std::string Join(std::string_view folder, std::string_view name);

}  // namespace Engine::CatalogPath
