#pragma once
// The asset types bundles can hold, by type name. Object templates ("GameObject", in the
// scene-description form) and text assets ("TextAsset") are built in; other code registers
// a loader for its own type once, before the first load of that type:
//
//   Engine::AssetTypes::Register<Material>("Material", [](const Engine::AssetSource& source) {
//     auto material = std::make_unique<Material>();
//     material->SetColor(source.entry.value("color", ...));
//     return material;
//   });
//   Engine::AssetTypes::Register<Texture2D>("Texture2D", [](const Engine::AssetSource& source) {
//     return Texture2D::Decode(source.ReadFile(source.entry.at("file")));  // PNG/JPEG bytes
//   });
//
// A loader throws (any std::exception) for an entry it cannot read; the load then fails with
// that message, prefixed with the bundle and the entry. Loaders run on the main thread.
// Registering a name again replaces the earlier loader. Assets are engine objects: the
// catalogue owns what a loader returns and deletes it when its last load is released.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Object.h"

namespace Engine {

// What a loader gets: the asset's entry in its bundle and access to files beside the bundle.
struct AssetSource {
  std::string name;      // the asset's name in the bundle (the object's name)
  std::string typeName;  // the entry's type
  const nlohmann::json& entry;
  std::string source;    // "<bundle path>: assets[3] (name)", for messages
  // The bytes of a file named relative to the bundle's folder (the location transform
  // applies to it as to the bundle). Throws for a missing file or a path that leaves the
  // folder.
  std::function<std::string(const std::string& relativePath)> readFile;

  std::string ReadFile(const std::string& relativePath) const { return readFile(relativePath); }
};

class AssetTypes {
 public:
  // Returns the asset; the catalogue names it after the entry when the loader left the name
  // empty. Null is taken as a failure.
  template <class T>
  using Loader = std::function<std::unique_ptr<T>(const AssetSource&)>;

  struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Object*(const AssetSource&)> load;
    std::function<void(Object*)> unload;
  };

  template <class T>
  static void Register(const std::string& typeName, Loader<T> loader) {
    static_assert(std::is_base_of_v<Object, T>, "assets are engine objects");
    TypeInfo info;
    info.name = typeName;
    info.type = typeid(T);
    info.load = [loader = std::move(loader)](const AssetSource& source) -> Object* {
      return loader(source).release();
    };
    info.unload = [](Object* object) { delete object; };
    Add(std::move(info));
  }

  // For assets that others hold by std::shared_ptr (materials, textures): while the asset is
  // loaded the catalogue holds one share; its unload drops that share, and the asset lives on
  // as long as renderers or materials still hold theirs. Share gives a loaded asset's share.
  template <class T>
  using SharedLoader = std::function<std::shared_ptr<T>(const AssetSource&)>;
  template <class T>
  static void RegisterShared(const std::string& typeName, SharedLoader<T> loader) {
    static_assert(std::is_base_of_v<Object, T>, "assets are engine objects");
    TypeInfo info;
    info.name = typeName;
    info.type = typeid(T);
    info.load = [loader = std::move(loader)](const AssetSource& source) -> Object* {
      std::shared_ptr<T> asset = loader(source);
      if (!asset) return nullptr;
      return Keep(std::static_pointer_cast<Object>(asset));
    };
    info.unload = [](Object* object) { Drop(object); };
    Add(std::move(info));
  }
  // The share of an asset loaded through a shared type; nullptr for any other object.
  static std::shared_ptr<Object> Share(const Object* object);
  template <class T>
  static std::shared_ptr<T> Share(const T* object) {
    return std::dynamic_pointer_cast<T>(Share(static_cast<const Object*>(object)));
  }

  static const TypeInfo* Find(std::string_view typeName);
  static bool IsRegistered(std::string_view typeName) { return Find(typeName) != nullptr; }
  // The registered name of a C++ type: "" for Object (any type); throws std::logic_error for
  // a type nobody registered.
  static std::string NameOf(std::type_index type);
  template <class T>
  static std::string NameOf() {
    return NameOf(typeid(T));
  }
  // Whether a location of type `locationType` answers a request for `requested` ("" and
  // "Object" answer every type).
  static bool Matches(std::string_view locationType, std::string_view requested);
  static std::vector<std::string> Names();

 private:
  static void Add(TypeInfo info);
  static Object* Keep(std::shared_ptr<Object> asset);
  static void Drop(Object* object);
};

}  // namespace Engine
