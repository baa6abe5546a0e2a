/*
 * Serves packaged assets from an ordinary folder. Existence checks and reads both go through
 * Locate, which turns an asset name into a path under the content folder or refuses it; the two
 * read methods share ReadAll, which also counts. The folder, the injected failure and the counters
 * form one state behind one mutex, which is not recursive and so must be free whenever
 * ContentFolder is called.
 */
#include "engine/android/AndroidAssetHelper.h"

#include "engine/app/Application.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>

namespace Engine {
namespace {

struct State {
  std::mutex mutex;
  std::string folder;
  std::string initFailure;
  int initCount = 0;
  std::map<std::string, int> reads;
};

State& S() {
  static State s;
  return s;
}

// The file under the content folder, or nullopt for a rooted, empty or escaping name.
std::optional<std::filesystem::path> Locate(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return std::nullopt;
  // Normalising first leaves any ".." that climbs out at the front: "a/../b.txt" becomes "b.txt"
  // and is accepted, "a/../../b.txt" becomes "../b.txt" and is refused.
  std::filesystem::path rel = std::filesystem::path(name).lexically_normal();
  if (rel.is_absolute() || rel.has_root_name()) return std::nullopt;
  auto first = rel.begin();
  if (first != rel.end() && *first == "..") return std::nullopt;
  std::string folder = AndroidAssetHelper::ContentFolder();
  if (folder.empty()) return std::nullopt;
  return std::filesystem::path(folder) / rel;
}

std::optional<std::string> ReadAll(const std::string& name) {
  {
    // Counted before the lookup, so missing and refused names count too, under the exact spelling
    // given. The lock ends with this block because Locate takes the same mutex through
    // ContentFolder.
    std::lock_guard lock(S().mutex);
    ++S().reads[name];
  }
  auto file = Locate(name);
  std::error_code ec;
  // With an error code, a failing file system query gives false instead of throwing; a directory
  // counts as missing.
  if (!file || !std::filesystem::is_regular_file(*file, ec)) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

void AndroidAssetHelper::init(const void*) {
  std::lock_guard lock(S().mutex);
  // Counted before the throw, so failed calls are included.
  ++S().initCount;
  if (!S().initFailure.empty()) throw std::runtime_error(S().initFailure);
}

bool AndroidAssetHelper::isFileExists(const std::string& path) {
  auto file = Locate(path);
  std::error_code ec;
  return file && std::filesystem::is_regular_file(*file, ec);
}

std::optional<std::string> AndroidAssetHelper::getString(const std::string& path) {
  return ReadAll(path);
}

std::optional<std::vector<std::uint8_t>> AndroidAssetHelper::getBytes(const std::string& path) {
  auto text = ReadAll(path);
  if (!text) return std::nullopt;
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

void AndroidAssetHelper::SetContentFolder(std::string folder) {
  std::lock_guard lock(S().mutex);
  S().folder = std::move(folder);
}

std::string AndroidAssetHelper::ContentFolder() {
  {
    std::lock_guard lock(S().mutex);
    if (!S().folder.empty()) return S().folder;
  }
  return Application::streamingAssetsPath();
}

void AndroidAssetHelper::FailInit(std::string message) {
  std::lock_guard lock(S().mutex);
  S().initFailure = std::move(message);
}

int AndroidAssetHelper::InitCount() {
  std::lock_guard lock(S().mutex);
  return S().initCount;
}

int AndroidAssetHelper::ReadCount(const std::string& path) {
  std::lock_guard lock(S().mutex);
  // Uses find, since operator[] would add an entry for each path merely asked about.
  auto it = S().reads.find(path);
  return it == S().reads.end() ? 0 : it->second;
}

void AndroidAssetHelper::ResetForTests() {
  std::lock_guard lock(S().mutex);
  S().initFailure.clear();
  S().initCount = 0;
  S().reads.clear();
}

}  // namespace Engine
