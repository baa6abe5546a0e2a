#pragma once
// Zip archives: unpacking with progress for the file service, and the packing counterpart.
#include <functional>
#include <string>

struct zip;

class ZipUtility {
 public:
  using OnProgress = std::function<void(int)>;

  ZipUtility() = delete;

  // Extracts every file entry into outFolder. Before each entry (folders included) the
  // progress callback gets floor(k / count * 100) in single precision. Entries whose name is
  // rooted, carries a drive letter, leaves outFolder or is a symbolic link are skipped with an
  // error line. Damaged archives, wrong passwords and write failures raise; what was
  // extracted before stays.
  static void UncompressZip(const std::string& archivePath, const std::string& password,
                            const std::string& outFolder, const OnProgress& onProgress = {});

  // Writes folderName into a new archive at outPathname (compression level 3, password
  // applied when not empty).
  static void CompressZip(const std::string& outPathname, const std::string& password,
                          const std::string& folderName);

  // Adds the folder's own files, then each sub-folder in turn; entry names are the paths
  // with their first folderOffset characters cut.
  struct ZipStream {
    ::zip* archive;
    std::string password;
  };
  static void CompressFolder(const std::string& path, ZipStream& zipStream, std::size_t folderOffset);
};
