/*
 * Maps module names to script files and returns their text, decrypting it when a cipher is held.
 * Bootstrap modules bypass the file service altogether. A file from an installed update that fails
 * to decrypt causes that update to be discarded and the lookup to be repeated once.
 */
#include "core/JsLoader.h"

#include <filesystem>
#include <stdexcept>

#include "core/InstalledUpdate.h"
#include "foundation/FileUtils.h"
#include "foundation/ReplaceAll.h"

namespace JS {
namespace {

bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// Modules are plain text only in the mouse mode of desktop builds, which this host never is.
JsLoader::JsLoader() : JsLoader(true) {}

// Whether encrypt holds a value selects both the file extension and the decryption in ReadFile.
JsLoader::JsLoader(bool useCipher) {
  if (useCipher) encrypt.emplace();
}

// With the cipher, "main", "main.js" and "main.dat" all give "main.dat"; without it, "main" and
// "main.js" give "main.js".
std::string JsLoader::GetFilePath(const std::string& filepath) const {
  if (encrypt) {
    std::string name = EndsWith(filepath, ".js") ? ReplaceAll(filepath, ".js", ".dat") : filepath;
    if (!EndsWith(name, ".dat")) name += ".dat";
    return name;
  }
  return EndsWith(filepath, ".js") ? filepath : filepath + ".js";
}

// Both suffixes are four characters long: "a.mjs" becomes "a", while "a.js" is returned unchanged.
std::string JsLoader::PathToUse(const std::string& filepath) {
  if (EndsWith(filepath, ".cjs") || EndsWith(filepath, ".mjs")) {
    return filepath.substr(0, filepath.size() - 4);
  }
  return filepath;
}

bool JsLoader::FileExists(const std::string& filepath) {
  if (IsBootstrapModule(filepath)) return true;
  return !FileUtils::Ins().getFullPath(root + GetFilePath(filepath)).empty();
}

std::optional<std::string> JsLoader::ReadFile(const std::string& filepath, std::string& debugpath) {
  if (IsBootstrapModule(filepath)) {
    debugpath = filepath;
    return ReadBootstrapModule(PathToUse(filepath));
  }
  auto& files = FileUtils::Ins();
  std::string name = files.getFullPath(root + GetFilePath(filepath));
  if (name.empty()) throw std::invalid_argument("The path is empty: module " + filepath + " not found");
  if (encrypt) {
    auto plain = encrypt->AESDecrypt(files.getBytes(name));
    // A file outside the version folders skips this branch, so a packaged module that fails to
    // decrypt throws without touching any update.
    if (!plain && !InstalledUpdate::FolderOf(name).empty()) {
      // A damaged update would fail every boot: it is given up and the packaged copy read.
      InstalledUpdate::Discard(name, "cannot be decrypted");
      // The name is resolved again because Discard has changed the search folders; the old path
      // may point to a deleted file.
      name = files.getFullPath(root + GetFilePath(filepath));
      if (name.empty()) throw std::invalid_argument("The path is empty: module " + filepath + " not found");
      plain = encrypt->AESDecrypt(files.getBytes(name));
    }
    if (!plain) throw std::runtime_error("module " + filepath + " cannot be decrypted");
    // Set after any fallback, so the debugger path names the copy actually read.
    debugpath = std::filesystem::absolute(name).generic_string();
    return ToText(*plain);
  }
  debugpath = std::filesystem::absolute(name).generic_string();
  return files.getString(name);
}

}  // namespace JS
