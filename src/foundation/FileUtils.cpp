#include "foundation/FileUtils.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

#include "engine/android/AndroidAssetHelper.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "foundation/Debuger.h"
#include "foundation/DurableFile.h"
#include "foundation/ReplaceAll.h"

namespace fs = std::filesystem;

namespace {

// The shared instance. Download workers reach it off the main thread, so its creation and
// release take a lock; a released instance is kept (emptied) so that a reference obtained
// before destroyInstance never dangles.
struct SharedInstance {
  std::mutex mutex;
  std::shared_ptr<FileUtils> ins;
  std::vector<std::shared_ptr<FileUtils>> released;
};

SharedInstance& Shared() {
  static SharedInstance shared;
  return shared;
}


// The full description of a file-system failure, as the error lines carry it.
std::string Describe(const std::exception& e) {
  if (auto* f = dynamic_cast<const fs::filesystem_error*>(&e))
    return std::string("filesystem_error: ") + f->what();
  return std::string("exception: ") + e.what();
}

bool IsRightsOrPathFault(const std::error_code& ec) {
  return ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
         ec == std::errc::invalid_argument;
}

void CreateParent(const std::string& file) {
  std::string parent = FileUtils::FolderPart(file);
  if (!parent.empty()) fs::create_directories(parent);
}

bool Matches(const char* pattern, const char* name) {
  // Iterative wildcard match with one back-tracking point for the last "*".
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name) {
    if (*pattern == '?' || (*pattern == *name && *pattern != '*')) {
      ++pattern;
      ++name;
    } else if (*pattern == '*') {
      star = pattern++;
      resume = name;
    } else if (star) {
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == 0;
}

// Replaces the target in one step, durably; copies and removes only across file systems.
void MoveReplacing(const std::string& src, const std::string& target) { DurableFile::Move(src, target); }

}  // namespace

FileUtils::FileUtils()
    : FileUtils(Engine::Application::streamingAssetsPath(), Engine::Application::persistentDataPath()) {}

FileUtils::FileUtils(std::string streaming, std::string persistent)
    : streamingAssetsPath(std::move(streaming)), persistentDataPath(std::move(persistent)) {
  addSearchPath(persistentDataPath, false);
  addSearchPath(streamingAssetsPath, false);
}

std::shared_ptr<FileUtils> FileUtils::InsPtr() {
  auto& shared = Shared();
  std::lock_guard lock(shared.mutex);
  if (!shared.ins) shared.ins = std::make_shared<FileUtils>();
  return shared.ins;
}

FileUtils& FileUtils::Ins() { return *InsPtr(); }

void FileUtils::destroyInstance() {
  _searchPathArray->clear();
  _pathCache.clear();
  auto& shared = Shared();
  std::lock_guard lock(shared.mutex);
  if (shared.ins) shared.released.push_back(std::move(shared.ins));
}

bool FileUtils::IsUnder(const std::string& path, const std::string& folder) {
  if (folder.empty() || path.compare(0, folder.size(), folder) != 0) return false;
  return path.size() == folder.size() || folder.back() == '/' || path[folder.size()] == '/';
}

bool FileUtils::IsPackaged(const std::string& path) const {
  if (!IsUnder(path, streamingAssetsPath)) return false;
  // A writable folder inside the packaged one is the more specific of the two.
  return !(persistentDataPath.size() > streamingAssetsPath.size() && IsUnder(path, persistentDataPath));
}

bool FileUtils::IsWritable(const std::string& path) const {
  return IsUnder(path, persistentDataPath) && !IsPackaged(path);
}

void FileUtils::fixedPath(std::string& path) {
  if (path.empty() || path.back() != '/') path.push_back('/');
}

void FileUtils::addSearchPath(std::string path, bool front) {
  fixedPath(path);
  for (auto it = _searchPathArray->begin(); it != _searchPathArray->end(); ++it) {
    if (*it == path) {
      _searchPathArray->erase(it);
      break;
    }
  }
  if (front)
    _searchPathArray->insert(_searchPathArray->begin(), std::move(path));
  else
    _searchPathArray->push_back(std::move(path));
}

std::string FileUtils::FolderPart(const std::string& path) {
  auto last = path.rfind('/');
  if (last == std::string::npos) return "";
  std::string out;
  for (std::size_t i = 0; i < last; ++i) {
    if (path[i] == '/' && !out.empty() && out.back() == '/') continue;
    out.push_back(path[i]);
  }
  if (out.empty() || out == "/") return "/";
  if (out.back() == '/') out.pop_back();
  return out;
}

std::string FileUtils::PathJoin(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  if (b.front() == '/') return b;
  if (a.back() == '/') return a + b;
  return a + "/" + b;
}

std::string FileUtils::Extension(const std::string& path) {
  auto slash = path.rfind('/');
  std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  auto dot = last.rfind('.');
  if (dot == std::string::npos || dot + 1 == last.size()) return "";
  return last.substr(dot);
}

bool FileUtils::isRoot(const std::string& path, const std::string& fileName) const {
  if (path.empty() || fileName.empty()) return false;
  return FolderPart(fileName).find(path) != std::string::npos;
}

std::string FileUtils::getFullPath(const std::string& fileName) {
  if (auto hit = _pathCache.find(fileName); hit != _pathCache.end()) return hit->second;
  for (const auto& folder : *_searchPathArray) {
    if (isRoot(folder, fileName)) continue;
    std::string candidate = folder;
    if (candidate.empty() || candidate.back() != '/') candidate.push_back('/');
    candidate += fileName;
    if (isFileExistsAndroid(candidate)) {
      _pathCache[fileName] = candidate;
      return candidate;
    }
  }
  std::string found = isFileExistsAndroid(fileName) ? fileName : "";
  _pathCache[fileName] = found;
  return found;
}

std::string FileUtils::getFullPathForWww(const std::string& path) {
  std::string s = getFullPath(path);
  if (s.empty()) return "";
  if (s == path && !IsPackaged(s)) s = streamingAssetsPath + "/" + path;
  // A text that already carries a scheme ("jar:", "file:", "http:") stays as it is.
  auto colon = s.find(':');
  if (colon != std::string::npos && colon > 1 && s.find('/') > colon) return s;
  std::string absolute = fs::absolute(fs::path(s)).generic_string();
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (unsigned char c : absolute) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 std::string_view("-._~/!$&'()*+,;=:@").find(static_cast<char>(c)) != std::string_view::npos;
    if (plain) {
      uri.push_back(static_cast<char>(c));
    } else {
      uri.push_back('%');
      uri.push_back(kHex[c >> 4]);
      uri.push_back(kHex[c & 15]);
    }
  }
  return uri;
}

void FileUtils::BindHelper() {
  if (_helper) return;
  // The binding is kept even when init fails; init is not tried again.
  _helper = true;
  Engine::AndroidAssetHelper::init(nullptr);
}

std::optional<std::string> FileUtils::PackagedAsset(const std::string& path) {
  if (IsWritable(path)) return std::nullopt;
  BindHelper();
  return IsPackaged(path) ? ReplaceAll(path, streamingAssetsPath + "/", "") : path;
}

bool FileUtils::isFileExistsAndroid(const std::string& path) {
  if (auto asset = PackagedAsset(path)) return Engine::AndroidAssetHelper::isFileExists(*asset);
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

OptBytes FileUtils::ReadRaw(const std::string& path) {
  if (auto asset = PackagedAsset(path)) return Engine::AndroidAssetHelper::getBytes(*asset);
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  auto size = in.tellg();
  if (size < 0) return std::nullopt;
  in.seekg(0, std::ios::beg);
  Bytes out(static_cast<std::size_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) return std::nullopt;
  return out;
}

bool FileUtils::ReadPieces(const std::string& path, const std::function<void(std::span<const std::uint8_t>)>& onPiece) {
  if (auto asset = PackagedAsset(path)) {
    OptBytes bytes = Engine::AndroidAssetHelper::getBytes(*asset);
    if (!bytes) return false;
    onPiece(*bytes);
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<std::uint8_t> buffer(256 * 1024);
  while (in) {
    in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
    const auto n = in.gcount();
    if (n > 0) onPiece(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(n)));
  }
  return in.eof();
}

std::optional<std::string> FileUtils::getStringAndroid(const std::string& path) {
  if (auto asset = PackagedAsset(path)) return Engine::AndroidAssetHelper::getString(*asset);
  auto bytes = ReadRaw(path);
  if (!bytes) return std::nullopt;
  return DecodeText(*bytes);
}

OptBytes FileUtils::getBytesAndroid(const std::string& path) {
  auto bytes = ReadRaw(path);
  if (bytes && bytes->empty() && PackagedAsset(path)) return std::nullopt;
  return bytes;
}

bool FileUtils::isFileExist(const std::string& filePath) { return isFileExistsAndroid(filePath); }

std::optional<std::string> FileUtils::getString(const std::string& fileName) {
  if (!isFileExistsAndroid(fileName)) return std::nullopt;
  return getStringAndroid(fileName);
}

std::optional<std::string> FileUtils::getString(const std::string& path, const std::string& fileName) {
  return getString(!path.empty() && path.back() == '/' ? path + fileName : path + "/" + fileName);
}

OptBytes FileUtils::getBytes(const std::string& fileName) {
  if (!isFileExistsAndroid(fileName)) return std::nullopt;
  return getBytesAndroid(fileName);
}

OptBytes FileUtils::getBytes(const std::string& path, const std::string& fileName) {
  return getBytes(!path.empty() && path.back() == '/' ? path + fileName : path + "/" + fileName);
}

bool FileUtils::isDirectoryExist(const std::string& dir) const {
  std::error_code ec;
  return fs::is_directory(dir, ec);
}

std::int64_t FileUtils::getLastWriteTime(const std::string& path) {
  std::string resolved = getFullPath(path);
  if (resolved.empty()) return 0;
  std::error_code ec;
  auto written = fs::last_write_time(resolved, ec);
  // A packaged asset that the file system does not know has no time to give.
  if (ec) return 0;
  auto system = std::chrono::file_clock::to_sys(written);
  auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(system.time_since_epoch());
  std::time_t seconds = std::chrono::system_clock::to_time_t(system);
  std::tm local{};
  localtime_r(&seconds, &local);
  // 100-nanosecond intervals since 1 January of year 1, in local time.
  constexpr std::int64_t kEpochTicks = 621355968000000000LL;
  return kEpochTicks + since.count() / 100 + static_cast<std::int64_t>(local.tm_gmtoff) * 10000000LL;
}

bool FileUtils::writeBytes(const std::string& filePath, const Bytes* bytes) {
  try {
    CreateParent(filePath);
    if (bytes) DurableFile::Replace(filePath, *bytes);
    return true;
  } catch (const fs::filesystem_error& e) {
    if (IsRightsOrPathFault(e.code())) throw;
    Debuger::LogError("writeFIle fail. " + filePath + "-->" + e.what());
    return false;
  }
}

bool FileUtils::writeFileWithCode(const std::string& filepath, const std::string& data,
                                  std::optional<TextEncoding> code) {
  try {
    CreateParent(filepath);
    DurableFile::Replace(filepath, EncodeText(data, code.value_or(TextEncoding::Utf8NoBom)));
    return true;
  } catch (...) {
    Debuger::LogError("writeFIle fail. " + filepath);
    throw;
  }
}

bool FileUtils::writeString(const std::string& filepath, const std::string& data) {
  return writeFileWithCode(filepath, data, TextEncoding::Utf8NoBom);
}

void FileUtils::Write(std::ostream& fs, std::span<const std::uint8_t> data) {
  fs.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  if (!fs) throw std::runtime_error("write failed");
}

bool FileUtils::writeFileStream(const std::string& path, const std::vector<Bytes>& dataes) {
  CreateParent(path);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (!out) throw fs::filesystem_error("cannot open for appending", path, std::error_code(errno, std::generic_category()));
  for (const auto& data : dataes) Write(out, data);
  return true;
}

bool FileUtils::writeFileStream(const std::string& dir, const std::string& filename,
                                const std::vector<Bytes>& dataes) {
  return writeFileStream(PathJoin(dir, filename), dataes);
}

void FileUtils::createDirectory(const std::string& path) {
  if (!isDirectoryExist(path)) fs::create_directories(path);
}

bool FileUtils::Move(const std::string& src, const std::string& target) {
  try {
    // The source is checked before anything happens to the target, so a failed move never
    // costs the target its data.
    std::error_code ec;
    if (!fs::is_regular_file(src, ec))
      throw fs::filesystem_error("source file not found", src, std::make_error_code(std::errc::no_such_file_or_directory));
    // The packaged content is read-only, as it is inside the application package.
    if (IsPackaged(target))
      throw fs::filesystem_error("the packaged content is read-only", target, std::make_error_code(std::errc::read_only_file_system));
    CreateParent(target);
    MoveReplacing(src, target);
    return true;
  } catch (const fs::filesystem_error& e) {
    Debuger::LogError(Describe(e));
    return false;
  }
}

bool FileUtils::renameFile(const std::string& path, const std::string& oldFile, const std::string& newFile) {
  std::string source = path + oldFile;
  std::string destination = path + newFile;
  if (!isFileExistsAndroid(source)) return false;
  try {
    if (IsPackaged(source) || IsPackaged(destination))
      throw fs::filesystem_error("the packaged content is read-only", source, destination,
                                 std::make_error_code(std::errc::read_only_file_system));
    MoveReplacing(source, destination);
    return true;
  } catch (const fs::filesystem_error& e) {
    Debuger::LogError(Describe(e));
    Debuger::LogError("can't found " + source);
    return false;
  }
}

void FileUtils::movePath(const std::string& oldPath, const std::string& newPath) {
  ForEachDirectory(oldPath, "*", [&](const std::string& file) {
    std::string destination = ReplaceAll(file, oldPath, newPath);
    CreateParent(destination);
    MoveReplacing(file, destination);
  });
}

void FileUtils::CopyFile(const std::string& path, const std::string& target) {
  CreateParent(target);
  fs::copy_file(path, target, fs::copy_options::overwrite_existing);
}

bool FileUtils::removeFile(const std::string& file) {
  if (IsPackaged(file) || !isFileExistsAndroid(file)) return false;
  fs::remove(file);
  return true;
}

bool FileUtils::removeDirectory(const std::string& dir) {
  if (!isDirectoryExist(dir)) return false;
  fs::remove_all(dir);
  return true;
}

void FileUtils::ForEachDirectory(const std::string& path,
                                 const std::function<void(const std::string&)>& callBack) {
  ForEachDirectory(path, "*", callBack);
}

void FileUtils::ForEachDirectory(const std::string& path, const std::string& searchPattern,
                                 const std::function<void(const std::string&)>& callBack) {
  if (!isDirectoryExist(path)) return;
  try {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(fs::absolute(path))) {
      if (!entry.is_regular_file()) continue;
      if (Matches(searchPattern.c_str(), entry.path().filename().c_str()))
        files.push_back(entry.path().generic_string());
    }
    for (const auto& file : files) callBack(file);
  } catch (const std::exception& e) {
    Engine::Log::Error(Describe(e));
  }
}

std::vector<std::string> FileUtils::getAllFileInPath(const std::string& path) {
  return getAllFileInPathWithSearchPattern(path, "*");
}

std::vector<std::string> FileUtils::getAllFileInPathWithSearchPattern(const std::string& path,
                                                                     const std::string& searchPattern) {
  std::vector<std::string> files;
  try {
    ForEachDirectory(path, searchPattern, [&](const std::string& file) { files.push_back(file); });
  } catch (const std::exception& e) {
    Debuger::Log(Describe(e));
  }
  return files;
}

std::string FileUtils::getRuntimePlatform() const {
  using Engine::RuntimePlatform;
  switch (Engine::Application::platform()) {
    case RuntimePlatform::Android: return "android";
    case RuntimePlatform::IPhonePlayer: return "ios";
    case RuntimePlatform::OSXPlayer:
    case RuntimePlatform::WindowsPlayer: return "standalones";
    case RuntimePlatform::WSAPlayerX86:
    case RuntimePlatform::WSAPlayerX64:
    case RuntimePlatform::WSAPlayerARM: return "";
    default: break;
  }
  Debuger::LogError("Platform " + std::string(Engine::ToString(Engine::Application::platform())) +
                    " is not supported by BundleManager.");
  return "standalones";
}

std::string FileUtils::getAssetBundleFilePath(const std::string& root, const std::string& path) {
  std::string name = root + "/" + path;
  std::string found = getFullPath(name);
  // Found only as given: a packaged asset, read by the bundle loader inside the package. A
  // full path into the writable folder also resolves to itself and is a file-system path.
  if (found == name && !IsWritable(name)) return Engine::Application::applicationPackagePath() + "!assets/" + name;
  return found;
}
