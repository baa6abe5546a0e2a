#pragma once
// Where the file service takes its two folders from when it is built without explicit ones.
#include <string>

class ContentFolders {
 public:
  ContentFolders() = delete;
  // The packaged content folder and the writable folder, without a trailing "/".
  static std::string StreamingAssets();
  static std::string PersistentData();
  static void Set(std::string streamingAssets, std::string persistentData);
};
