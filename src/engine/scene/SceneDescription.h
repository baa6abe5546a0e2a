#pragma once
// Reads scene descriptions and object templates (the JSON form is in docs/engine-scenes.md).
// Everything is built detached first; on any error the partly built objects are destroyed and
// std::runtime_error names the source and the place in the document ("scenes/Main.json:
// objects[0].components[1] (Spinner).speed: ...").
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

class GameObject;
class Component;

class SceneDescription {
 public:
  // The root objects of a scene description, in order, as object templates (no steps run
  // yet); the scene manager places them in a scene.
  static std::vector<GameObject*> ReadScene(std::string_view text, const std::string& source);
  static std::vector<GameObject*> ReadSceneJson(const nlohmann::json& document, const std::string& source);
  // One object tree in the same form: an object template, ready for Instantiate.
  static GameObject* ReadTemplate(std::string_view text, const std::string& source);
  static GameObject* ReadTemplateJson(const nlohmann::json& document, const std::string& source);

  // The "enabled" key of a component (any component, before it is attached).
  static void SetEnabled(Component& component, bool enabled);
};

}  // namespace Engine
