#pragma once
// The environment's source of module text. The host's own loader maps module paths to its
// content files; the environment reads its bootstrap modules ("quarx" ... ".mjs") through it too.
#include <optional>
#include <string>

namespace JS {

class ILoader {
 public:
  virtual ~ILoader() = default;
  virtual bool FileExists(const std::string& filepath) = 0;
  // The module's text, or none; `debugpath` receives the path shown in stacks and debuggers.
  virtual std::optional<std::string> ReadFile(const std::string& filepath, std::string& debugpath) = 0;
};

// Bootstrap modules are the paths that begin with "quarx" and end with ".mjs".
bool IsBootstrapModule(const std::string& filepath);
// The text of a bootstrap module from the built-in resources, by its path with or without the
// ".mjs" ending ("quarx/init.mjs" and "quarx/init" both name resources/quarx/init.mjs).
std::optional<std::string> ReadBootstrapModule(const std::string& filepath);

}  // namespace JS
