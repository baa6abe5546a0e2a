/*
 * Searches the compiled-in file table linearly for an exact path. Find returns a view straight
 * into the table's bytes without copying them, while List copies the paths into new strings.
 */
#include "engine/resources/BuiltinResources.h"

namespace Engine {

std::optional<std::string_view> BuiltinResources::Find(std::string_view path) {
  for (std::size_t i = 0; i < detail::kBuiltinResourceCount; ++i) {
    const auto& e = detail::kBuiltinResources[i];
    if (path == e.path) return std::string_view(reinterpret_cast<const char*>(e.data), e.size);
  }
  return std::nullopt;
}

std::vector<std::string> BuiltinResources::List() {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < detail::kBuiltinResourceCount; ++i) out.emplace_back(detail::kBuiltinResources[i].path);
  return out;
}

}  // namespace Engine
