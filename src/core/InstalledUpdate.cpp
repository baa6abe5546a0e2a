/*
 * One path test decides which version folder a file belongs to, and the discard step uses it to
 * undo that update on disk and then in the running file service.
 */
#include "core/InstalledUpdate.h"

#include <exception>

#include "core/GameConfig.h"
#include "engine/log/Log.h"
#include "foundation/FileUtils.h"

namespace InstalledUpdate {
namespace {

// The accepted record beside the version folders, named as the packaged manifest is.
constexpr const char* kAcceptedRecord = "project.bin";

}  // namespace

// With a root of "/d/up/", "/d/up/7/a/b.dat" gives "/d/up/7/", while "/d/up/b.dat" has no slash
// after the root and gives "".
std::string FolderOf(const std::string& path) {
  const std::string root = GameConfig::Ins()->StoragePath();
  if (!FileUtils::IsUnder(path, root) || path.size() <= root.size()) return "";
  const std::size_t slash = path.find('/', root.size());
  if (slash == std::string::npos) return "";
  return path.substr(0, slash + 1);
}

void Discard(const std::string& damagedFile, const std::string& why) {
  FileUtils& files = FileUtils::Ins();
  const std::string root = GameConfig::Ins()->StoragePath();
  const std::string folder = FolderOf(damagedFile);
  Engine::Log::Error("the installed update file " + damagedFile + " " + why +
                     ": the update is given up, this start uses the packaged content and the next "
                     "version check installs the update again");
  try {
    // The record goes first, so a folder deletion that throws cannot leave it behind.
    files.removeFile(root + kAcceptedRecord);
    if (!folder.empty()) files.removeDirectory(folder);
  } catch (const std::exception& e) {
    Engine::Log::Error("the installed update could not be removed: " + std::string(e.what()));
  }
  // This runs even when the removal above threw, so lookups leave the update folders although
  // their files may remain.
  std::vector<std::string> paths = files.getSearchPaths();
  std::erase_if(paths, [&](const std::string& p) { return FileUtils::IsUnder(p, root); });
  files.setSearchPaths(std::move(paths));
  files.ClearCache();
}

}  // namespace InstalledUpdate
