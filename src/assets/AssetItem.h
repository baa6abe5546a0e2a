#pragma once
// One file entry of a package manifest or a version record.
#include <cstdint>
#include <string>

namespace VersionCtrl {

struct AssetItem {
  std::string path;
  std::string md5;
  std::uint32_t size = 0;
  // False for the empty item that a lookup of an unlisted path gives.
  bool present = false;

  AssetItem() = default;
  AssetItem(std::string path, std::string md5, std::uint32_t size)
      : path(std::move(path)), md5(std::move(md5)), size(size), present(true) {}

  explicit operator bool() const { return present; }
  // Items are the same file when their digests match; path and size play no part.
  bool operator==(const AssetItem& other) const { return md5 == other.md5; }
  bool Equals(const AssetItem& other) const { return *this == other; }
};

}  // namespace VersionCtrl
