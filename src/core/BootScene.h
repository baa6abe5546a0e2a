#pragma once
// Where the boot scene, its templates and the interface packages of its screens come from:
// the content folders first (through the file service, so an update can replace them), then
// the built-in resources, which hold a default "Main" that boots the root module "main".
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Engine {
class GameObject;
}

class BootScene {
 public:
  static constexpr const char* kName = "Main";

  // Makes the scene manager read scene descriptions through Find, and the interface toolkit
  // package descriptions "ui/<name>_wux.json" the same way.
  static void Install();
  // The text of "scenes/<name>.json" from the content, else from the built-in resources.
  static std::optional<std::string> Find(const std::string& name);
  // An object template given inline (an object description) or by the path of a template
  // file; the same description always gives the same template. Throws for a missing or
  // damaged one.
  static Engine::GameObject* ReadTemplate(const nlohmann::json& value);
};
