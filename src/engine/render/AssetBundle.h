#pragma once
// A bundle file read on its own, outside the catalogue: the catalogue's bundle form (a JSON
// document whose "assets" array lists entries with a "name" and a "type"; see
// docs/engine-catalog.md). Loading checks the file and lists what it holds; the catalogue is
// what turns entries into assets.
//
// A path of the form "<application package>!assets/<name>" (the form the file helpers give
// for bundles found only as given) and a path under the packaged content folder are read from
// the packaged content; any other path is a file-system path.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

class AssetBundleLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AssetBundle {
 public:
  // Throws AssetBundleLoadError for a file that is missing or is no bundle.
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);

  const std::string& path() const { return path_; }
  // The file's name without folder and extension.
  const std::string& name() const { return name_; }
  const std::vector<std::string>& GetAllAssetNames() const { return names_; }
  bool Contains(const std::string& assetName) const;
  // The entry's type, "" for a name the bundle does not hold.
  std::string TypeOf(const std::string& assetName) const;
  // Headless nothing is held beyond the list; the flag is recorded.
  void Unload(bool unloadAllLoadedObjects) { unloaded_ = true, unloadedAll_ = unloadAllLoadedObjects; }
  bool unloaded() const { return unloaded_; }

 private:
  std::string path_;
  std::string name_;
  std::vector<std::string> names_;
  std::vector<std::string> types_;
  bool unloaded_ = false;
  bool unloadedAll_ = false;
};

// A load started by AssetBundleCreateRequest::LoadFromFileAsync. The file is read in the
// catalogue phase of the next frame; until then isDone is false and the bundle none.
class AssetBundleCreateRequest {
 public:
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);

  const std::string& path() const { return path_; }
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : 0.0f; }
  // None until done, and none after a failed load (then `error` says why).
  const std::shared_ptr<AssetBundle>& assetBundle() const { return bundle_; }
  const std::string& error() const { return error_; }
  // Runs once the load is done (at once when it already is).
  void completed(std::function<void(AssetBundleCreateRequest&)> callback);
  // Reads the file now if the frame has not done it yet.
  void Finish();

 private:
  std::string path_;
  std::shared_ptr<AssetBundle> bundle_;
  std::string error_;
  std::vector<std::function<void(AssetBundleCreateRequest&)>> callbacks_;
  bool done_ = false;
};

}  // namespace Engine
