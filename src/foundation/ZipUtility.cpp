#include "foundation/ZipUtility.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "foundation/Debuger.h"
#include "foundation/FileUtils.h"

namespace fs = std::filesystem;

namespace {

struct ArchiveCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct EntryCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

std::runtime_error ZipFailure(const std::string& what, zip_t* archive) {
  return std::runtime_error(what + ": " + (archive ? zip_strerror(archive) : "unknown error"));
}

// The entry's place under the output folder, or an empty path when the name must not be
// written: rooted, with a drive letter, or leaving the folder once "." and ".." are resolved.
fs::path SafeTarget(const fs::path& outFolder, std::string name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return {};
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) return {};
  std::replace(name.begin(), name.end(), '\\', '/');
  fs::path rel = fs::path(name).lexically_normal();
  if (rel.empty() || rel.is_absolute() || rel == ".") return {};
  if (*rel.begin() == "..") return {};
  return outFolder / rel;
}

bool IsSymlink(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0) return false;
  return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

void WriteAll(int fd, const char* data, std::size_t size, const fs::path& target) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fs::filesystem_error("write failed", target, std::error_code(errno, std::generic_category()));
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

}  // namespace

void ZipUtility::UncompressZip(const std::string& archivePath, const std::string& password,
                               const std::string& outFolder, const OnProgress& onProgress) {
  fs::create_directories(outFolder);
  const fs::path out = fs::path(outFolder).lexically_normal();

  int error = 0;
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open(archivePath.c_str(), ZIP_RDONLY, &error));
  if (!archive) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, error);
    std::string message = "cannot open archive " + archivePath + ": " + zip_error_strerror(&ze);
    zip_error_fini(&ze);
    throw std::runtime_error(message);
  }
  if (!password.empty() && zip_set_default_password(archive.get(), password.c_str()) != 0)
    throw ZipFailure("cannot set the archive password", archive.get());

  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  std::unordered_set<std::string> madeFolders;
  std::vector<char> buffer(4096);
  for (zip_int64_t k = 1; k <= count; ++k) {
    const auto index = static_cast<zip_uint64_t>(k - 1);
    if (onProgress) {
      const float quotient = static_cast<float>(k) / static_cast<float>(count);
      const float percent = quotient * 100.0f;
      onProgress(static_cast<int>(percent));
    }
    const char* raw = zip_get_name(archive.get(), index, ZIP_FL_ENC_RAW);
    if (!raw) throw ZipFailure("cannot read an entry name of " + archivePath, archive.get());
    std::string name = raw;
    if (name.empty()) {
      Debuger::LogError("unZip skipped an entry without a name in " + archivePath);
      continue;
    }
    if (name.back() == '/') continue;
    if (IsSymlink(archive.get(), index)) {
      Debuger::LogError("unZip skipped the link entry " + name + " of " + archivePath);
      continue;
    }
    fs::path target = SafeTarget(out, name);
    if (target.empty()) {
      Debuger::LogError("unZip skipped the entry " + name + " of " + archivePath + ": it leaves " + outFolder);
      continue;
    }

    std::string parent = target.parent_path().string();
    if (!parent.empty() && madeFolders.insert(parent).second) fs::create_directories(parent);

    std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive.get(), index, 0));
    if (!entry) throw ZipFailure("cannot open the entry " + name + " of " + archivePath, archive.get());
    // Not following a link at the target keeps a planted link from redirecting the write.
    Fd fd(::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.get() < 0) throw fs::filesystem_error("cannot create", target, std::error_code(errno, std::generic_category()));
    for (;;) {
      zip_int64_t n = zip_fread(entry.get(), buffer.data(), buffer.size());
      if (n < 0) throw std::runtime_error("cannot read the entry " + name + ": " + zip_file_strerror(entry.get()));
      if (n == 0) break;
      WriteAll(fd.get(), buffer.data(), static_cast<std::size_t>(n), target);
    }
    if (::close(fd.release()) != 0)
      throw fs::filesystem_error("write failed", target, std::error_code(errno, std::generic_category()));
  }
}

void ZipUtility::CompressZip(const std::string& outPathname, const std::string& password,
                             const std::string& folderName) {
  int error = 0;
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open(outPathname.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
  if (!archive) throw std::runtime_error("cannot create archive " + outPathname);
  std::size_t offset = folderName.size();
  if (folderName.empty() || (folderName.back() != '/' && folderName.back() != '\\')) offset += 1;
  ZipStream stream{archive.get(), password};
  CompressFolder(folderName, stream, offset);
  if (zip_close(archive.get()) != 0) throw ZipFailure("cannot write archive " + outPathname, archive.get());
  archive.release();
}

void ZipUtility::CompressFolder(const std::string& path, ZipStream& zipStream, std::size_t folderOffset) {
  std::vector<fs::path> files, folders;
  for (const auto& entry : fs::directory_iterator(path)) {
    if (entry.is_directory())
      folders.push_back(entry.path());
    else if (entry.is_regular_file())
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::sort(folders.begin(), folders.end());
  for (const auto& file : files) {
    std::string full = file.generic_string();
    std::string name = full.size() > folderOffset ? full.substr(folderOffset) : file.filename().string();
    std::replace(name.begin(), name.end(), '\\', '/');
    while (!name.empty() && name.front() == '/') name.erase(name.begin());
    zip_source_t* source = zip_source_file(zipStream.archive, full.c_str(), 0, -1);
    if (!source) throw ZipFailure("cannot read " + full, zipStream.archive);
    zip_int64_t index = zip_file_add(zipStream.archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      throw ZipFailure("cannot add " + full, zipStream.archive);
    }
    auto i = static_cast<zip_uint64_t>(index);
    zip_set_file_compression(zipStream.archive, i, ZIP_CM_DEFLATE, 3);
    if (!zipStream.password.empty() &&
        zip_file_set_encryption(zipStream.archive, i, ZIP_EM_AES_256, zipStream.password.c_str()) != 0)
      throw ZipFailure("cannot encrypt " + full, zipStream.archive);
  }
  for (const auto& folder : folders) CompressFolder(folder.generic_string(), zipStream, folderOffset);
}

bool FileUtils::unZip(const std::string& zip, const std::string& root, const OnProgress& onProgress) {
  std::string folder = FolderPart(zip);
  // A zip given without a folder unpacks beside itself, in the working folder.
  const std::string base = folder.empty() ? std::string(".") : folder;
  const std::string outFolder = root.empty() ? base : base + "/" + root;
  if (!isFileExistsAndroid(zip)) return false;
  ZipUtility::UncompressZip(zip, "", outFolder, onProgress);
  return true;
}

void FileUtils::PackFiles(const std::string& filename, const std::string& directory) {
  int error = 0;
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open(filename.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
  if (!archive) throw std::runtime_error("cannot create archive " + filename);
  const fs::path base(directory);
  for (const auto& entry : fs::recursive_directory_iterator(base)) {
    std::string name = entry.path().lexically_relative(base).generic_string();
    if (entry.is_directory()) {
      if (fs::is_empty(entry.path()) && zip_dir_add(archive.get(), name.c_str(), ZIP_FL_ENC_UTF_8) < 0)
        throw ZipFailure("cannot add folder " + name, archive.get());
      continue;
    }
    if (!entry.is_regular_file()) continue;
    std::string full = entry.path().string();
    zip_source_t* source = zip_source_file(archive.get(), full.c_str(), 0, -1);
    if (!source) throw ZipFailure("cannot read " + full, archive.get());
    if (zip_file_add(archive.get(), name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      zip_source_free(source);
      throw ZipFailure("cannot add " + full, archive.get());
    }
  }
  if (zip_close(archive.get()) != 0) throw ZipFailure("cannot write archive " + filename, archive.get());
  archive.release();
}
