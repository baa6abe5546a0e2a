#pragma once
// A loader over texts held in memory, for tests and tools: serves the bootstrap modules from the
// built-in resources and every other path from its own table ("path" or "path.js").
#include <map>
#include <string>

#include "engine/js/ILoader.h"

namespace JS {

class MemoryLoader : public ILoader {
 public:
  void Add(std::string path, std::string text) { files_[std::move(path)] = std::move(text); }
  void Remove(const std::string& path) { files_.erase(path); }
  // How many times a non-bootstrap module was read (module caches read each module once).
  int ReadCount(const std::string& path) const;

  bool FileExists(const std::string& filepath) override;
  std::optional<std::string> ReadFile(const std::string& filepath, std::string& debugpath) override;

 private:
  const std::string* Find(const std::string& filepath, std::string* key) const;
  std::map<std::string, std::string> files_;
  std::map<std::string, int> reads_;
};

}  // namespace JS
