#include "foundation/LocaraHelper.h"

#include "foundation/FileUtils.h"

std::string LocaraHelper::PlayerBuildDataPath() {
  return FileUtils::Ins().streamingAssetsPath + "/" + StreamingAssetsSubFolder();
}

std::string LocaraHelper::GetResPath(const std::string& internalId) {
  auto& files = FileUtils::Ins();
  const std::string packaged = files.streamingAssetsPath + "/";
  std::string name = internalId;
  for (std::size_t pos = 0; !packaged.empty() && (pos = name.find(packaged, pos)) != std::string::npos;)
    name.erase(pos, packaged.size());
  std::string resolved = files.getFullPath(name);
  return resolved.empty() ? internalId : resolved;
}
