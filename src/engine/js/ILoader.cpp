/*
 * Recognises bootstrap module paths and looks up their text in the built-in resources.
 */
#include "engine/js/ILoader.h"

#include "engine/resources/BuiltinResources.h"

namespace JS {

// "quarx/init" fails this test for lack of the ending, though ReadBootstrapModule accepts it.
bool IsBootstrapModule(const std::string& filepath) {
  return filepath.starts_with("quarx") && filepath.ends_with(".mjs");
}

std::optional<std::string> ReadBootstrapModule(const std::string& filepath) {
  std::string path = filepath.ends_with(".mjs") ? filepath : filepath + ".mjs";
  auto text = Engine::BuiltinResources::Find(path);
  if (!text) return std::nullopt;
  return std::string(*text);
}

}  // namespace JS
