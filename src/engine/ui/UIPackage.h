#pragma once
// Interface packages: named sets of items (components and their parts) read from a JSON
// description (see docs/engine-ui.md), from which objects are made by package and item name
// or by address "ui://Package/Item". Host classes can be bound to an item's address; objects
// of that item are then made as the host class.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/UIObject.h"

namespace Engine::UI {

class UIComponent;

class UIPackage {
 public:
  using Creator = std::function<std::shared_ptr<UIComponent>()>;
  using DescriptionLoader = std::function<std::optional<std::string>(const std::string& name)>;

  // Registers a package from its description text; replaces one of the same name. Raises
  // std::invalid_argument for a description that is not of the documented form.
  static void AddPackage(const std::string& name, const std::string& description);
  // Registers a package whose description the loader finds by name; raises when none is found.
  static void AddPackage(const std::string& name);
  static void RemovePackage(const std::string& name);
  static bool HasPackage(const std::string& name);
  static void RemoveAllPackages();

  // The default reads the built-in resource "ui/<name>_wux.json".
  static void SetDescriptionLoader(DescriptionLoader loader);

  // Null when the package or item is not registered.
  static std::shared_ptr<UIObject> CreateObject(const std::string& package, const std::string& item);
  static std::shared_ptr<UIObject> CreateObjectFromURL(const std::string& url);

  // Objects of the item at this address are made by the creator.
  static void SetPackageItemExtension(const std::string& url, Creator creator);
  static void RemoveAllExtensions();
};

}  // namespace Engine::UI
