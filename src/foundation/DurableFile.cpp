/*
 * Writes new content to a temporary file beside the target, flushes it and renames it into place,
 * then flushes the folder. TempFile owns the descriptor and the temporary name, so an exception at
 * any step before the rename cleans up both. Replace and the cross-device path of Move share it,
 * while Sync supplies the flushes of existing files and folders.
 */
#include "foundation/DurableFile.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace DurableFile {
namespace {

std::function<void(Step)>& Hook() {
  static std::function<void(Step)> hook;
  return hook;
}

void At(Step step) {
  if (Hook()) Hook()(step);
}

// The default argument reads errno at the call, so Fail has to follow the failing call directly
// unless the code is passed in.
[[noreturn]] void Fail(const char* what, const std::string& path, int error = errno) {
  throw fs::filesystem_error(what, fs::path(path), std::error_code(error, std::generic_category()));
}

std::string FolderOf(const std::string& path) {
  // A bare name such as "a.bin" has no parent path; "." gives Sync a folder it can open.
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// Closes the descriptor and removes the temporary file unless released.
class TempFile {
 public:
  explicit TempFile(const std::string& target) : path_(target + ".XXXXXX") {
    // mkstemp replaces the X characters in place, so it needs a writable, null-terminated copy.
    std::vector<char> name(path_.begin(), path_.end());
    name.push_back('\0');
    fd_ = ::mkstemp(name.data());
    if (fd_ < 0) Fail("cannot create a temporary file beside", target);
    path_.assign(name.data());
    // mkstemp makes the file private to its owner; a replaced file keeps the usual rights.
    ::fchmod(fd_, 0644);
  }
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!released_) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  void Write(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        Fail("cannot write", path_);
      }
      // A write may take fewer bytes than asked: if 60 of 100 are written, the loop goes on with
      // the other 40.
      bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
  }
  void FlushAndClose() {
    if (::fsync(fd_) != 0) Fail("cannot flush", path_);
    // Cleared before closing, so that the destructor does not close the same descriptor again when
    // Fail throws.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Fail("cannot close", path_);
  }
  void RenameTo(const std::string& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) Fail("cannot rename onto", target);
    // The temporary name is gone after the rename, so the destructor must not unlink it.
    released_ = true;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
  bool released_ = false;
};

}  // namespace

void SetStepHookForTests(std::function<void(Step)> hook) { Hook() = std::move(hook); }

void Sync(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("cannot open to flush", path);
  const int result = ::fsync(fd);
  // Saved before close, which may change errno.
  const int error = errno;
  ::close(fd);
  // Some file systems cannot flush a folder; they keep its entries safe by other means.
  if (result != 0 && error != EINVAL && error != EROFS) Fail("cannot flush", path, error);
}

void SyncTree(const std::string& folder) {
  // The iterator lists a folder before its contents, so walking this list backwards reaches
  // subfolders before their parents.
  std::vector<std::string> folders;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) Sync(entry.path().string());
    else if (entry.is_directory()) folders.push_back(entry.path().string());
  }
  // Folders after their files, deepest first, so that every entry a folder names is on disk.
  for (auto it = folders.rbegin(); it != folders.rend(); ++it) Sync(*it);
  Sync(folder);
}

void Replace(const std::string& path, std::span<const std::uint8_t> content) {
  TempFile temp(path);
  // Split so that the hook can stop a writer with partial content: 5 bytes go out as 2, then 3.
  const std::size_t half = content.size() / 2;
  temp.Write(content.first(half));
  At(Step::HalfWritten);
  temp.Write(content.subspan(half));
  At(Step::Written);
  temp.FlushAndClose();
  At(Step::Flushed);
  temp.RenameTo(path);
  At(Step::Renamed);
  Sync(FolderOf(path));
}

void Move(const std::string& from, const std::string& to) {
  // Flushed before the rename, so that the new name does not point at data still missing from the
  // disk.
  Sync(from);
  if (::rename(from.c_str(), to.c_str()) == 0) {
    Sync(FolderOf(to));
    if (FolderOf(from) != FolderOf(to)) Sync(FolderOf(from));
    return;
  }
  // EXDEV means the two paths are on different file systems, where a rename cannot work and a copy
  // is needed.
  if (errno != EXDEV) Fail("cannot move onto", to);
  {
    TempFile temp(to);
    std::error_code ec;
    // Overwriting must be allowed because mkstemp has already created the file.
    fs::copy_file(from, temp.path(), fs::copy_options::overwrite_existing, ec);
    if (ec) throw fs::filesystem_error("cannot copy", fs::path(from), fs::path(temp.path()), ec);
    temp.FlushAndClose();
    temp.RenameTo(to);
  }
  Sync(FolderOf(to));
  // Removed last, once the copy and its folder entry are flushed, so an interruption before this
  // still leaves the source.
  fs::remove(from);
}

}  // namespace DurableFile
