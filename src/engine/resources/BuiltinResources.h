#pragma once
// Files compiled into the binary from the repository's resources/ folder.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

namespace detail {
struct BuiltinEntry {
  const char* path;
  const unsigned char* data;
  std::size_t size;
};
extern const BuiltinEntry kBuiltinResources[];
extern const std::size_t kBuiltinResourceCount;
}  // namespace detail

class BuiltinResources {
 public:
  // The bytes of a built-in file by its path relative to resources/ ("quarx/init.mjs").
  static std::optional<std::string_view> Find(std::string_view path);
  static std::vector<std::string> List();
};

}  // namespace Engine
