#pragma once
// The script environment's source of module text: a module path names a file under
// "release/" found through the file service's search folders (hot-update copies first), and
// its bytes are decrypted with the payload cipher. The environment's own bootstrap modules
// (paths beginning "quarx" and ending ".mjs") are served from the built-in resources instead.
#include <optional>
#include <string>

#include "engine/js/ILoader.h"
#include "foundation/Encrypt.h"

namespace JS {

class JsLoader : public ILoader {
 public:
  // The cipher is used unless modules are plain text (the mouse mode of desktop builds).
  JsLoader();
  explicit JsLoader(bool useCipher);

  bool FileExists(const std::string& filepath) override;
  // The module's text, or nullopt for a bootstrap module that is not built in. Throws when a
  // module resolves to no file or cannot be decrypted.
  std::optional<std::string> ReadFile(const std::string& filepath, std::string& debugpath) override;

  // The module's file name under root: with the cipher, ".js" becomes ".dat" and ".dat" is
  // appended when missing; without it, ".js" is appended when missing.
  std::string GetFilePath(const std::string& filepath) const;
  // The path without a ".cjs" or ".mjs" ending.
  static std::string PathToUse(const std::string& filepath);

  std::string root = "release/";

 private:
  std::optional<Encrypt> encrypt;
};

}  // namespace JS
