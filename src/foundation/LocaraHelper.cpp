#include "foundation/LocaraHelper.h"

#include "foundation/FileUtils.h"
#include "foundation/ReplaceAll.h"

std::string LocaraHelper::PlayerBuildDataPath() {
  return FileUtils::Ins().streamingAssetsPath + "/" + StreamingAssetsSubFolder();
}

std::string LocaraHelper::GetResPath(const std::string& internalId) {
  auto& files = FileUtils::Ins();
  const std::string packaged = files.streamingAssetsPath + "/";
  const std::string name = RemoveAll(internalId, packaged);
  std::string resolved = files.getFullPath(name);
  return resolved.empty() ? internalId : resolved;
}
