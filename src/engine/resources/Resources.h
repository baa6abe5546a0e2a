#pragma once
// Assets that ship with the host, by path relative to the resources folder: "quarx/init.mjs",
// "config/game.config". A path names a file exactly or without its last extension
// ("GameConfig" finds "GameConfig.json"). Files come from the table compiled into the binary,
// unless an override folder is set and holds the file (for trying changes without a rebuild).
// Paths that leave the folder ("..", absolute paths) find nothing.
//
// Typed configuration assets are read by a reader registered for their type; text assets
// need none. Object templates are scene-description JSON of one object tree; Load<GameObject>
// gives the template (engine-owned, for Instantiate). Loads are cached per path and type, so
// repeated loads give the same object.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "engine/resources/TextAsset.h"

namespace Engine {

class GameObject;

namespace detail {
using ErasedResourceReader =
    std::function<std::shared_ptr<void>(std::string_view path, std::string_view text)>;
}  // namespace detail

class Resources {
 public:
  // Turns a file's text into the asset; throws (any std::exception) for a damaged file.
  template <class T>
  using Reader = std::function<std::shared_ptr<T>(std::string_view text)>;

  // The asset at the path, or null when there is no such file. A file its reader refuses is
  // written to the engine log as an error and gives null.
  template <class T>
  static auto Load(std::string_view path) {
    if constexpr (std::is_same_v<T, GameObject>)
      return LoadTemplate(path);
    else
      return std::static_pointer_cast<T>(LoadAs(typeid(T), path));
  }
  // The object template at the path (null when missing or damaged; damage is logged). A
  // template destroyed meanwhile is read again.
  static GameObject* LoadTemplate(std::string_view path);

  template <class T>
  static void RegisterReader(Reader<T> reader) {
    Register(typeid(T), [reader = std::move(reader)](std::string_view, std::string_view text) {
      return std::static_pointer_cast<void>(reader(text));
    });
  }
  // A reader for a JSON file: the text is parsed, then handed to `fromJson`.
  template <class T>
  static void RegisterJsonReader(std::function<T(const nlohmann::json&)> fromJson) {
    RegisterReader<T>([fromJson = std::move(fromJson)](std::string_view text) {
      return std::make_shared<T>(fromJson(BoundedJson::Parse(text)));
    });
  }

  // The file's bytes, from the override folder or the built-in table.
  static std::optional<std::string> ReadBytes(std::string_view path);

  // An empty folder turns overrides off (the default).
  static void SetOverrideFolder(std::string folder);
  static std::string overrideFolder();

  // Forgets cached loads (the next load reads the file again).
  static void UnloadUnusedAssets();

 private:
  using ErasedReader = detail::ErasedResourceReader;
  static std::shared_ptr<void> LoadAs(std::type_index type, std::string_view path);
  static void Register(std::type_index type, ErasedReader reader);
};

}  // namespace Engine
