#pragma once
// The package manifest project.bin: the packaged content's version and its files.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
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
  // Absent until Init or a read gives the manifest its list. Entries are added through Add;
  // the list may be read freely, and is looked up by path through an index kept beside it.
  std::optional<std::vector<AssetItem>> assets;

  void Init() {
    assets.emplace();
    index_.clear();
  }
  std::string DisplayVersion() const;
  std::string ToString() const { return DisplayVersion(); }

  // The first entry of a path wins; later ones are dropped.
  void Add(const AssetItem& item);
  AssetItem Get(const std::string& path) const;
  // Entries of other that are new or whose digest changed, by path.
  std::map<std::string, AssetItem> GetDiff(const Project& other) const;

  // The largest manifest read: some 500,000 entries of usual path lengths.
  static constexpr std::size_t kMaxBytes = 64u << 20;

  // Raises std::length_error for more than kMaxBytes bytes.
  static Project FromBytes(std::span<const std::uint8_t> bytes);
  static std::vector<std::uint8_t> ToBytes(const Project& project);
  // Versions 0.0.0 and no entries when the file cannot be read.
  static Project FromUrl(const std::string& path);
  // The packaged manifest (the packaged content folder + "/project.bin"), read once per boot:
  // kept while the shared file service is the same instance, as the game's reload makes a new
  // one. A manifest that cannot be read raises as FromUrl does, and is tried again next time.
  static std::shared_ptr<const Project> Packaged();

 private:
  // The position of each path's entry in assets; rebuilt when the list was changed behind it.
  const AssetItem* Find(const std::string& path) const;
  mutable std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace VersionCtrl
