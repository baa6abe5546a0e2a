#pragma once
// The package manifest project.bin: the packaged content's version and its files.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/AssetItem.h"

namespace VersionCtrl {

// Raised when the manifest bytes end inside a fixed-width field.
class EndOfDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Project {
 public:
  std::uint32_t updateVersion = 0;
  std::uint32_t mainVersion = 0;
  std::uint32_t subVersion = 0;
  // Absent until Init or a read gives the manifest its list.
  std::optional<std::vector<AssetItem>> assets;

  void Init() { assets.emplace(); }
  std::string DisplayVersion() const;
  std::string ToString() const { return DisplayVersion(); }

  // The first entry of a path wins; later ones are dropped.
  void Add(const AssetItem& item);
  AssetItem Get(const std::string& path) const;
  // Entries of other that are new or whose digest changed, by path.
  std::map<std::string, AssetItem> GetDiff(const Project& other) const;

  static Project FromBytes(std::span<const std::uint8_t> bytes);
  static std::vector<std::uint8_t> ToBytes(const Project& project);
  // Versions 0.0.0 and no entries when the file cannot be read.
  static Project FromUrl(const std::string& path);
};

}  // namespace VersionCtrl
