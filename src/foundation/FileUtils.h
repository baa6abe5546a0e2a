#pragma once
// The host's one file service. Names are resolved through an ordered list of search folders
// (accepted update folders, the writable folder, the packaged content), the first existing
// copy winning, so that downloaded files override packaged ones without touching them.
// Reads and existence tests of packaged content go through the Android asset helper, since on
// the device that content lies inside the application package.
//
// Paths are texts with "/" as the only separator. Reads, writes and tests take their path as
// given; a caller that wants the override resolves the name with getFullPath first.
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color32.h"
#include "foundation/Bytes.h"
#include "foundation/TextDecoding.h"

class Md5;
namespace Engine {
class AssetBundle;
class AssetBundleCreateRequest;
class Texture2D;
}  // namespace Engine

class FileUtils {
 public:
  using OnProgress = std::function<void(int)>;

  // The two folders from the engine's application paths.
  FileUtils();
  // The two folders given (tests, tools); neither should end with "/".
  FileUtils(std::string streamingAssetsPath, std::string persistentDataPath);

  // The shared instance, created on first use and again after destroyInstance.
  static FileUtils& Ins();
  static std::shared_ptr<FileUtils> InsPtr();
  void destroyInstance();

  // Search folders.
  void addSearchPath(std::string path, bool front = false);
  std::vector<std::string>& getSearchPaths() { return *_searchPathArray; }
  // The search list as an object others may hold on to: scripts get a view of it, and a list
  // a script hands to setSearchPaths becomes the search list itself (setSearchPathList).
  const std::shared_ptr<std::vector<std::string>>& SearchPathList() const { return _searchPathArray; }
  void setSearchPaths(std::vector<std::string> searchPaths) {
    _searchPathArray = std::make_shared<std::vector<std::string>>(std::move(searchPaths));
  }
  void setSearchPathList(std::shared_ptr<std::vector<std::string>> searchPaths) {
    _searchPathArray = searchPaths ? std::move(searchPaths) : std::make_shared<std::vector<std::string>>();
  }
  void ClearCache() { _pathCache.clear(); }
  static void fixedPath(std::string& path);
  std::string getFullPath(const std::string& fileName);
  std::string getFullPathForWww(const std::string& path);
  bool isRoot(const std::string& path, const std::string& fileName) const;
  std::string getWritablePath() const { return persistentDataPath + "/root/"; }
  static std::string getLinuxPath(const std::string& path) { return path; }

  // Reading and tests.
  bool isFileExist(const std::string& filePath);
  std::optional<std::string> getString(const std::string& fileName);
  std::optional<std::string> getString(const std::string& path, const std::string& fileName);
  OptBytes getBytes(const std::string& fileName);
  OptBytes getBytes(const std::string& path, const std::string& fileName);
  bool isDirectoryExist(const std::string& dir) const;
  std::int64_t getLastWriteTime(const std::string& path);
  // The PNG or JPEG picture found for the name through the search folders; null when no copy
  // exists or its bytes are no picture.
  std::shared_ptr<Engine::Texture2D> getTexture2D(const std::string& fileName);

  // Whether a path is the folder itself or lies under it, compared on whole path components
  // ("/x/c-data/f" is not under "/x/c").
  static bool IsUnder(const std::string& path, const std::string& folder);
  // The packaged content and the writable folder, by that test; a path under neither is a
  // name for the packaged assets.
  bool IsPackaged(const std::string& path) const;
  bool IsWritable(const std::string& path) const;

  // The packaged-content rule behind every test and read above.
  bool isFileExistsAndroid(const std::string& path);
  std::optional<std::string> getStringAndroid(const std::string& path);
  OptBytes getBytesAndroid(const std::string& path);

  // Writing. A null content (nullptr) only creates the parent folder.
  bool writeBytes(const std::string& filePath, const Bytes* bytes);
  bool writeBytes(const std::string& filePath, const Bytes& bytes) { return writeBytes(filePath, &bytes); }
  bool writeFileWithCode(const std::string& filepath, const std::string& data,
                         std::optional<TextEncoding> code);
  bool writeString(const std::string& filepath, const std::string& data);
  static void Write(std::ostream& fs, std::span<const std::uint8_t> data);
  bool writeFileStream(const std::string& path, const std::vector<Bytes>& dataes);
  bool writeFileStream(const std::string& dir, const std::string& filename,
                       const std::vector<Bytes>& dataes);
  void createDirectory(const std::string& path);

  // Moving, copying and deleting single items.
  bool Move(const std::string& src, const std::string& target);
  bool renameFile(const std::string& path, const std::string& oldFile, const std::string& newFile);
  void movePath(const std::string& oldPath, const std::string& newPath);
  void CopyFile(const std::string& path, const std::string& target);
  bool removeFile(const std::string& file);
  bool removeDirectory(const std::string& dir);

  // Listing: absolute paths of the files at every depth whose name matches the pattern
  // ("*" any run of characters, "?" one character).
  void ForEachDirectory(const std::string& path, const std::function<void(const std::string&)>& callBack);
  void ForEachDirectory(const std::string& path, const std::string& searchPattern,
                        const std::function<void(const std::string&)>& callBack);
  std::vector<std::string> getAllFileInPath(const std::string& path);
  std::vector<std::string> getAllFileInPathWithSearchPattern(const std::string& path,
                                                            const std::string& searchPattern);

  // Digests: 32 lower-case hexadecimal characters.
  std::string GetMd5HashFromFile(const std::string& fileName);
  static std::string GetMd5Hash(Md5& md5Hash, std::span<const std::uint8_t> data);
  static std::string GetMd5Hash(Md5& md5Hash, const std::string& input);
  std::string GenMd5(const std::string& data);
  std::string GetFileMd5(const std::string& file);
  bool EqualsMd5(const std::string& oldPath, const std::string& newPath);

  // Archives.
  bool unZip(const std::string& zip, const std::string& root = "", const OnProgress& onProgress = {});
  static void PackFiles(const std::string& filename, const std::string& directory);
  OptBytes getFileDataFromZip(const std::string&, const std::string&) { return std::nullopt; }

  // Folder trees.
  static void CopyDirectory(const std::string& sourceDirectory, const std::string& targetDirectory);
  void CopyFolder(const std::string& sourcePath, const std::string& destPath,
                  const std::vector<std::string>* fitler);
  static void DeleteAllContents(const std::string& directoryPath);
  void clearPath(const std::string& path);

  // Texts and names.
  static std::optional<std::string> removeBom(const std::optional<std::string>& msg);
  // The platform folder name of update addresses ("android", "ios", "standalones").
  std::string getRuntimePlatform() const;
  std::string getAssetBundleFilePath(const std::string& root, const std::string& path);
  // Null when the bundle is found nowhere or cannot be read (both logged).
  std::shared_ptr<Engine::AssetBundle> getAssetBundle(const std::string& root, const std::string& path);
  // The path is looked up in lower case; null when found nowhere.
  std::shared_ptr<Engine::AssetBundleCreateRequest> getAssetBundleFromFileAsync(const std::string& root,
                                                                                const std::string& path);

  // Textures (FileUtilsTextures.cpp). Encodes by the extension, ".png" or ".jpg" (exactly so); any other raises "saving path is
  // not jpg|png.". The result is writeBytes'.
  bool writeTexture2D(const std::string& path, const Engine::Texture2D* tx);
  // A new texture of that size filled from the colours (bottom row first), saved as above.
  std::shared_ptr<Engine::Texture2D> writeTexture2D(const std::string& path, int width, int height,
                                                    const std::vector<Engine::Color32>& color32);

  // Path terms shared with the zip helper.
  static std::string FolderPart(const std::string& path);
  static std::string PathJoin(const std::string& a, const std::string& b);
  static std::string Extension(const std::string& path);

  std::string streamingAssetsPath;
  std::string persistentDataPath;

 private:
  void BindHelper();
  // The packaged-content rule: a path inside the packaged content folder, or inside neither
  // folder, is read through the asset helper under this asset name (the packaged folder's
  // prefix dropped, the helper bound); a path of the writable folder is a file on disk (none).
  std::optional<std::string> PackagedAsset(const std::string& path);
  // The writable-folder or packaged bytes, an empty file giving an empty buffer.
  OptBytes ReadRaw(const std::string& path);
  // The same bytes handed on in order, in pieces for files on disk (a large download is never
  // held whole); false when they cannot be read.
  bool ReadPieces(const std::string& path, const std::function<void(std::span<const std::uint8_t>)>& onPiece);

  std::shared_ptr<std::vector<std::string>> _searchPathArray = std::make_shared<std::vector<std::string>>();
  std::unordered_map<std::string, std::string> _pathCache;
  bool _helper = false;
};
