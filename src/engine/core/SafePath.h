#pragma once
#include <string_view>

namespace Engine {

// A name relative to a folder that stays inside it: not empty, not absolute, no ".." step,
// no back slashes, drive letters or NUL bytes. Names that come with content (resources,
// catalogues, bundles) pass this before they are joined to a folder.
bool IsSafeRelativePath(std::string_view path);

}  // namespace Engine
