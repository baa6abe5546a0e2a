/*
 * Reads and writes the binary manifest, looks its entries up by path and works out which entries
 * differ between two manifests. Reading goes from FromUrl through FromBytes and the byte reader to
 * Add; ToBytes writes the same layout back. Lookups share a path index that is brought up to date
 * when the list has changed beside it. Packaged keeps one parsed manifest for the whole process.
 */
#include "assets/Project.h"

#include <cstring>
#include <mutex>

#include "foundation/FileUtils.h"
#include "foundation/VersionNumber.h"

namespace VersionCtrl {
namespace {

// A cursor that only moves forward over bytes it does not own; the bytes must outlive it.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint32_t U32() {
    // The position never passes the end, so this unsigned subtraction cannot wrap.
    if (bytes_.size() - pos_ < 4) throw EndOfDataError("manifest ends inside a number");
    // Lowest byte first: 2C 01 00 00 reads as 300. Each byte is widened before its shift, so the
    // top byte does not land in the sign bit of an int.
    std::uint32_t v = static_cast<std::uint32_t>(bytes_[pos_]) |
                      static_cast<std::uint32_t>(bytes_[pos_ + 1]) << 8 |
                      static_cast<std::uint32_t>(bytes_[pos_ + 2]) << 16 |
                      static_cast<std::uint32_t>(bytes_[pos_ + 3]) << 24;
    pos_ += 4;
    return v;
  }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }

  // A declared length that runs past the end is cut at the end.
  std::string Text() {
    const std::int32_t length = I32();
    // Checked before the cast, as -1 would otherwise become a huge size and swallow the rest of
    // the data.
    if (length < 0) throw std::invalid_argument("negative text length in manifest");
    const size_t n = std::min<size_t>(static_cast<size_t>(length), bytes_.size() - pos_);
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return s;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  size_t pos_ = 0;
};

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutText(std::vector<std::uint8_t>& out, const std::string& s) {
  PutU32(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(s.size())));
  out.insert(out.end(), s.begin(), s.end());
}

}  // namespace

std::string Project::DisplayVersion() const {
  return VersionNumber(mainVersion, subVersion, updateVersion).ToString();
}

// The pointer leads into the list, so it holds only until the list grows or is replaced. Though
// const, a lookup may refill the index.
const AssetItem* Project::Find(const std::string& path) const {
  if (!assets) return nullptr;
  const std::vector<AssetItem>& list = *assets;
  auto stale = [&] {
    if (index_.size() > list.size()) return true;
    // Equal sizes count as up to date for now; the hit itself is checked afterwards. With 3
    // indexed and 5 listed, positions 3 and 4 are added, and a repeated path leaves the index
    // short, which forces a rebuild.
    if (index_.size() == list.size()) return false;
    // Entries appended behind the index's back are taken in, unless one repeats a path.
    for (std::size_t i = index_.size(); i < list.size(); ++i) index_.emplace(list[i].path, i);
    return index_.size() != list.size();
  };
  auto hit = index_.end();
  if (!stale()) {
    hit = index_.find(path);
    if (hit == index_.end()) return nullptr;
    // The size does not show an entry replaced in place, so the hit counts only if that position
    // still has the path.
    if (hit->second < list.size() && list[hit->second].path == path) return &list[hit->second];
  }
  // The list was edited in place: index it again, the first entry of a path winning.
  index_.clear();
  for (std::size_t i = 0; i < list.size(); ++i) index_.emplace(list[i].path, i);
  hit = index_.find(path);
  return hit == index_.end() ? nullptr : &list[hit->second];
}

void Project::Add(const AssetItem& item) {
  if (!assets) assets.emplace();
  if (Find(item.path)) return;
  // Taken before the item is appended, the size is the position the item will get.
  index_.emplace(item.path, assets->size());
  assets->push_back(item);
}

AssetItem Project::Get(const std::string& path) const {
  const AssetItem* found = Find(path);
  return found ? *found : AssetItem{};
}

std::map<std::string, AssetItem> Project::GetDiff(const Project& other) const {
  std::map<std::string, AssetItem> diff;
  auto add = [&](const std::string& path, const AssetItem& item) {
    if (!diff.emplace(path, item).second)
      throw std::invalid_argument("path listed twice in manifest: " + path);
  };
  if (assets) {
    for (const auto& a : *assets) {
      AssetItem b = other.Get(a.path);
      // Get answers a missing path with a default item, which must test false here. Only the
      // digest is compared; a different size alone is no change.
      if (b && b.md5 != a.md5) add(a.path, b);
    }
  }
  if (other.assets) {
    for (const auto& b : *other.assets)
      if (!Get(b.path)) add(b.path, b);
  }
  return diff;
}

Project Project::FromBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > kMaxBytes)
    throw std::length_error("the manifest has " + std::to_string(bytes.size()) + " bytes, more than the " +
                            std::to_string(kMaxBytes) + " a manifest may have");
  Reader reader(bytes);
  Project p;
  p.mainVersion = reader.U32();
  p.subVersion = reader.U32();
  p.updateVersion = reader.U32();
  p.Init();
  // The count is not used to reserve memory. Zero or a negative count gives an empty list, and a
  // count beyond the data ends in an exception from the reader.
  const std::int32_t count = reader.I32();
  for (std::int32_t i = 0; i < count; ++i) {
    // Separate statements fix the reading order of size, path and digest, which must match
    // ToBytes; the order in which function arguments are evaluated is not fixed.
    const std::uint32_t size = reader.U32();
    std::string path = reader.Text();
    std::string md5 = reader.Text();
    p.Add(AssetItem(std::move(path), std::move(md5), size));
  }
  return p;
}

std::vector<std::uint8_t> Project::ToBytes(const Project& project) {
  std::vector<std::uint8_t> out;
  PutU32(out, project.mainVersion);
  PutU32(out, project.subVersion);
  PutU32(out, project.updateVersion);
  const size_t count = project.assets ? project.assets->size() : 0;
  // An absent list is written as count 0 and therefore reads back as an empty list that is
  // present.
  PutU32(out, static_cast<std::uint32_t>(count));
  if (project.assets) {
    for (const auto& a : *project.assets) {
      PutU32(out, a.size);
      PutText(out, a.path);
      PutText(out, a.md5);
    }
  }
  return out;
}

std::shared_ptr<const Project> Project::Packaged() {
  struct Cache {
    std::mutex mutex;
    std::weak_ptr<FileUtils> files;
    std::string path;
    std::shared_ptr<const Project> manifest;
  };
  static Cache cache;
  const std::shared_ptr<FileUtils> files = FileUtils::InsPtr();
  const std::string path = files->streamingAssetsPath + "/project.bin";
  // Held during the read as well, so threads asking at the same time wait for one read instead of
  // each doing their own.
  std::lock_guard lock(cache.mutex);
  if (cache.manifest && cache.path == path && cache.files.lock() == files) return cache.manifest;
  // If the read throws, the three cache fields keep their earlier, matching values. A file that
  // gives no bytes yields an empty manifest, which is kept like any other.
  cache.manifest = std::make_shared<const Project>(FromUrl(path));
  cache.files = files;
  cache.path = path;
  return cache.manifest;
}

Project Project::FromUrl(const std::string& path) {
  OptBytes bytes = FileUtils::Ins().getBytes(path);
  if (!bytes) return Project{};
  return FromBytes(*bytes);
}

}  // namespace VersionCtrl
