/*
 * Looks texts up in an in-memory table, first under the path as given and then with ".js"
 * appended, while bootstrap modules bypass both the table and the read counts.
 */
#include "engine/js/MemoryLoader.h"

namespace JS {

const std::string* MemoryLoader::Find(const std::string& filepath, std::string* key) const {
  for (const std::string& candidate : {filepath, filepath + ".js"}) {
    auto it = files_.find(candidate);
    if (it != files_.end()) {
      if (key) *key = candidate;
      return &it->second;
    }
  }
  return nullptr;
}

int MemoryLoader::ReadCount(const std::string& path) const {
  auto it = reads_.find(path);
  return it == reads_.end() ? 0 : it->second;
}

bool MemoryLoader::FileExists(const std::string& filepath) {
  return IsBootstrapModule(filepath) || Find(filepath, nullptr) != nullptr;
}

std::optional<std::string> MemoryLoader::ReadFile(const std::string& filepath, std::string& debugpath) {
  if (IsBootstrapModule(filepath)) {
    debugpath = filepath;
    return ReadBootstrapModule(filepath);
  }
  std::string key;
  const std::string* text = Find(filepath, &key);
  if (!text) return std::nullopt;
  // Counted under the requested path, not the matching key: reading "a" from "a.js" raises the
  // count of "a".
  ++reads_[filepath];
  debugpath = key;
  return *text;
}

}  // namespace JS
