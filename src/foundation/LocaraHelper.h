#pragma once
// Points the asset catalogue at the search folders: every asset location it loads is looked
// up in the update folders and the writable folder before the packaged copy is taken.
#include <string>

class LocaraHelper {
 public:
  LocaraHelper() = delete;

  static inline std::string LibraryPath = "../../share/";
  static std::string StreamingAssetsSubFolder() { return "assetbundle"; }
  static std::string PlayerBuildDataPath();
  static std::string RuntimePath() { return PlayerBuildDataPath(); }

  // The location transform, given the location's internal id: the id relative to the
  // packaged content folder, resolved through the search folders; the id unchanged when it
  // is found nowhere.
  static std::string GetResPath(const std::string& internalId);
};
