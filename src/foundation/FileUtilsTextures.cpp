// The file service's textures and asset bundles.
#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

#include "engine/js/ScriptException.h"
#include "engine/render/AssetBundle.h"
#include "engine/render/Texture2D.h"
#include "foundation/Debuger.h"
#include "foundation/FileUtils.h"

namespace {
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

std::shared_ptr<Engine::Texture2D> FileUtils::getTexture2D(const std::string& path) {
  const std::string found = getFullPath(path);
  if (found.empty()) return nullptr;
  auto bytes = getBytes(found);
  if (!bytes) return nullptr;
  // Made at a working size; loading the picture gives it the picture's size.
  auto texture = std::make_shared<Engine::Texture2D>(256, 256, Engine::TextureFormat::RGBA32, false);
  if (!texture->LoadImage(*bytes)) {
    Debuger::LogError("getTexture2D: " + found + " is no PNG or JPEG picture");
    return nullptr;
  }
  return texture;
}

bool FileUtils::writeTexture2D(const std::string& path, const Engine::Texture2D* tx) {
  const bool jpg = EndsWith(path, ".jpg");
  if (!jpg && !EndsWith(path, ".png")) throw std::runtime_error("saving path is not jpg|png.");
  if (tx == nullptr) throw JS::NullReferenceException();
  const Bytes bytes = jpg ? tx->EncodeToJPG() : tx->EncodeToPNG();
  return writeBytes(path, bytes);
}

std::shared_ptr<Engine::Texture2D> FileUtils::writeTexture2D(const std::string& path, int width, int height,
                                                             const std::vector<Engine::Color32>& color32) {
  auto texture = std::make_shared<Engine::Texture2D>(width, height);
  texture->SetPixels32(color32);
  texture->Apply();
  writeTexture2D(path, texture.get());
  return texture;
}

std::shared_ptr<Engine::AssetBundle> FileUtils::getAssetBundle(const std::string& root, const std::string& path) {
  const std::string p = getAssetBundleFilePath(root, path);
  if (p.empty()) {
    Debuger::LogError("Path not find-->" + path);
    Debuger::LogError(static_cast<int>(_searchPathArray->size()));
    return nullptr;
  }
  try {
    return Engine::AssetBundle::LoadFromFile(p);
  } catch (const std::exception& e) {
    Debuger::LogError(std::string(e.what()) + "-->" + path);
    return nullptr;
  }
}

std::shared_ptr<Engine::AssetBundleCreateRequest> FileUtils::getAssetBundleFromFileAsync(const std::string& root,
                                                                                        const std::string& path) {
  std::string lower = path;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::string p = getAssetBundleFilePath(root, lower);
  if (p.empty()) return nullptr;
  return Engine::AssetBundleCreateRequest::LoadFromFileAsync(p);
}
