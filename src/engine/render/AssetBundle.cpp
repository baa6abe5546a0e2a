/*
 * Loads a bundle file as JSON, from the packaged content or the file system, and keeps the names
 * and types that its entries list. The direct load throws when the file cannot be used. The
 * asynchronous one queues a request in a shared list, which a hook in the catalogue phase empties
 * by finishing each request through the same direct load, with a load error kept as text. An
 * engine reset drops what is still queued.
 */
#include "engine/render/AssetBundle.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "engine/android/AndroidAssetHelper.h"
#include "engine/app/Application.h"
#include "engine/loop/Engine.h"
#include "engine/loop/FrameHooks.h"

namespace Engine {

namespace {
constexpr const char* kInPackage = "!assets/";

// The name inside the packaged content, or "" for a file-system path.
std::string PackagedName(const std::string& path) {
  // The marker is looked for anywhere in the path: "base.apk!assets/ui/menu" gives "ui/menu".
  if (auto at = path.find(kInPackage); at != std::string::npos)
    return path.substr(at + std::char_traits<char>::length(kInPackage));
  const std::string content = Application::streamingAssetsPath() + "/";
  // With no content folder set, the prefix is just "/", and the size check keeps every absolute
  // path from counting as packaged.
  if (content.size() > 1 && path.rfind(content, 0) == 0) return path.substr(content.size());
  return "";
}

std::string ReadBundleFile(const std::string& path) {
  if (std::string name = PackagedName(path); !name.empty()) {
    auto bytes = AndroidAssetHelper::getBytes(name);
    if (!bytes) throw AssetBundleLoadError("Unable to open archive file: " + path);
    return std::string(bytes->begin(), bytes->end());
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AssetBundleLoadError("Unable to open archive file: " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::shared_ptr<AssetBundleCreateRequest>>& Pending() {
  static std::vector<std::shared_ptr<AssetBundleCreateRequest>> pending;
  return pending;
}

void FinishPending() {
  // The list is moved out first because a completion callback may start another load; that one
  // joins the emptied list and waits for the hook's next run.
  auto due = std::move(Pending());
  Pending().clear();
  for (auto& request : due) request->Finish();
}

[[maybe_unused]] const int kHook = FrameHooks::Add(FramePhase::Catalog, FinishPending);
[[maybe_unused]] const int kReset = AddResetHandler([] { Pending().clear(); });
}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
  std::string text = ReadBundleFile(path);
  nlohmann::json document = BoundedJson::ParseOrDiscard(text);
  if (document.is_discarded() || !document.is_object() || !document.contains("assets") || !document["assets"].is_array())
    throw AssetBundleLoadError("Failed to read data for the AssetBundle '" + path + "': not a bundle");
  auto bundle = std::make_shared<AssetBundle>();
  bundle->path_ = path;
  // Cuts the folder, then the last extension: "ui/menu.bundle" gives "menu".
  bundle->name_ = std::filesystem::path(path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1)).stem().string();
  for (auto& entry : document["assets"]) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() || !entry.contains("type") ||
        !entry["type"].is_string())
      throw AssetBundleLoadError("Failed to read data for the AssetBundle '" + path + "': an entry without a name or a type");
    // Names and types are filled in step, as TypeOf pairs them by index.
    bundle->names_.push_back(entry["name"].get<std::string>());
    bundle->types_.push_back(entry["type"].get<std::string>());
  }
  return bundle;
}

bool AssetBundle::Contains(const std::string& assetName) const { return !TypeOf(assetName).empty(); }

std::string AssetBundle::TypeOf(const std::string& assetName) const {
  // If a name is listed twice, the first entry wins.
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == assetName) return types_[i];
  return "";
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundleCreateRequest::LoadFromFileAsync(const std::string& path) {
  auto request = std::make_shared<AssetBundleCreateRequest>();
  request->path_ = path;
  Pending().push_back(request);
  return request;
}

void AssetBundleCreateRequest::completed(std::function<void(AssetBundleCreateRequest&)> callback) {
  if (done_) callback(*this);
  else callbacks_.push_back(std::move(callback));
}

void AssetBundleCreateRequest::Finish() {
  // A request finished by hand stays queued, so the hook's later call has to do nothing.
  if (done_) return;
  try {
    bundle_ = AssetBundle::LoadFromFile(path_);
  } catch (const AssetBundleLoadError& e) {
    error_ = e.what();
  }
  // Set before the callbacks run, so they see a finished request, and one added from inside a
  // callback runs at once.
  done_ = true;
  // Moving the callbacks out also frees them on return, so one that captured its own request does
  // not keep it alive.
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& callback : callbacks) callback(*this);
}

}  // namespace Engine
