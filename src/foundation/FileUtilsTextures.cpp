// The picture read of the file service.
#include "engine/render/Texture2D.h"
#include "foundation/Debuger.h"
#include "foundation/FileUtils.h"

std::shared_ptr<Engine::Texture2D> FileUtils::getTexture2D(const std::string& fileName) {
  const std::string fullPath = getFullPath(fileName);
  if (fullPath.empty()) return nullptr;
  OptBytes bytes = getBytes(fullPath);
  if (!bytes) return nullptr;
  // Made at a working size; loading the picture gives it the picture's size.
  auto texture = std::make_shared<Engine::Texture2D>(256, 256, Engine::TextureFormat::RGBA32, false);
  if (!texture->LoadImage(*bytes)) {
    Debuger::LogError("getTexture2D: " + fullPath + " is no PNG or JPEG picture");
    return nullptr;
  }
  return texture;
}
