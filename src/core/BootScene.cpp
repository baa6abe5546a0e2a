/*
 * Looks boot content up by relative path and turns template descriptions into cached game objects.
 * Scenes, UI package descriptions and template files share the one lookup in ContentOrBuiltin;
 * Install must run before scenes are loaded by name for Find to serve them.
 */
#include "core/BootScene.h"

#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/resources/BuiltinResources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneDescription.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIPackage.h"
#include "foundation/FileUtils.h"

namespace {

std::optional<std::string> ContentOrBuiltin(const std::string& path) {
  auto& files = FileUtils::Ins();
  const std::string found = files.getFullPath(path);
  if (!found.empty()) {
    // A file that is found but gives no text falls through to the built-in entry.
    if (auto text = files.getString(found)) return text;
  }
  if (auto builtin = Engine::BuiltinResources::Find(path)) return std::string(*builtin);
  return std::nullopt;
}

}  // namespace

void BootScene::Install() {
  Engine::SceneManager::SetSceneProvider(&BootScene::Find);
  Engine::UI::UIPackage::SetDescriptionLoader(
      [](const std::string& name) { return ContentOrBuiltin("ui/" + name + "_wux.json"); });
}

std::optional<std::string> BootScene::Find(const std::string& name) { return ContentOrBuiltin("scenes/" + name + ".json"); }

Engine::GameObject* BootScene::ReadTemplate(const nlohmann::json& value) {
  // A reload reads the boot scene again; the templates it names are kept, not made anew.
  static std::map<std::string, Engine::Ref<Engine::GameObject>> cache;
  // The serialised JSON is the key, so a path keeps its quotation marks and cannot collide with an
  // inline object.
  const std::string key = value.dump();
  // An entry whose Ref tests false counts as a miss: the template is read again and the entry
  // overwritten.
  if (auto it = cache.find(key); it != cache.end() && it->second) return it->second.get();
  Engine::GameObject* made = nullptr;
  if (value.is_string()) {
    const std::string path = value.get<std::string>();
    auto text = ContentOrBuiltin(path);
    if (!text) throw std::runtime_error("template " + path + " not found");
    made = Engine::SceneDescription::ReadTemplate(*text, path);
  } else {
    made = Engine::SceneDescription::ReadTemplateJson(value, "template");
  }
  cache[key] = made;
  return made;
}
