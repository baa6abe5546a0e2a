#pragma once
// Headless stand-in of the application's Java asset helper, which reads files packaged
// inside the application package. Here the packaged content is an ordinary folder: relative
// names are looked up under it; rooted names are never read (false and null), as inside a
// package they name nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class AndroidAssetHelper {
 public:
  AndroidAssetHelper() = delete;

  // The Java side's operations.
  static void init(const void* activity);
  static bool isFileExists(const std::string& path);
  // Whole file as the helper gives it (bytes unchanged); nullopt when missing.
  static std::optional<std::string> getString(const std::string& path);
  // Whole file; nullopt when missing, an empty vector for an empty file.
  static std::optional<std::vector<std::uint8_t>> getBytes(const std::string& path);

  // The folder that stands for the packaged content; unless set, the application's packaged
  // content folder (headless, an ordinary folder). An empty text returns to that default.
  static void SetContentFolder(std::string folder);
  static std::string ContentFolder();

  // Tests: makes every later init throw std::runtime_error with this message (empty text
  // switches it off), and counts the init calls.
  static void FailInit(std::string message);
  static int InitCount();
  // Tests: how often the whole file of that asset path was read (getString or getBytes).
  static int ReadCount(const std::string& path);
  // Back to the start-up state: no failure injected, counts 0 (the folder is kept).
  static void ResetForTests();
};

}  // namespace Engine
