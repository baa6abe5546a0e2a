#pragma once
// Interface packages: named sets of items (components and their parts, and pictures) read
// from a JSON description (see docs/engine-ui.md), from which objects are made by package and
// item name or by address "ui://Package/Item". Host classes can be bound to an item's address;
// objects of that item are then made as the host class. A package's pictures are loaded
// through the texture loader it was registered with, when an object first needs them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UIPackageItem.h"

namespace Engine::UI {

class UIComponent;

class UIPackage {
 public:
  using Creator = std::function<std::shared_ptr<UIComponent>()>;
  using DescriptionLoader = std::function<std::optional<std::string>(const std::string& name)>;
  // Asked for a picture item's texture: the file name, its extension, the asset type wanted
  // (the engine's 2D texture type) and the item, whose texture object the loader fills.
  using LoadResource = std::function<void(const std::string& fileName, const std::string& extension,
                                          std::type_index type, const std::shared_ptr<UIPackageItem>& item)>;

  // Registers a package from its description text; replaces one of the same name (whose
  // pictures are then released). Raises std::invalid_argument for a description that is not
  // of the documented form.
  static std::shared_ptr<UIPackage> AddPackage(const std::string& name, const std::string& description);
  // Registers a package whose description the loader finds by name; raises when none is found.
  static std::shared_ptr<UIPackage> AddPackage(const std::string& name);
  // Registers a package from description bytes (copied: the caller may free them at once).
  // Its name is the description's "name", else the prefix; its pictures' file names start
  // with the prefix, and `loadFunc` loads them.
  static std::shared_ptr<UIPackage> AddPackage(std::span<const std::uint8_t> descData, const std::string& assetNamePrefix,
                                               LoadResource loadFunc);
  // Removing a package raises the package-release notification for each of its pictures that
  // has a texture object.
  static void RemovePackage(const std::string& name);
  static bool HasPackage(const std::string& name);
  static std::shared_ptr<UIPackage> GetByName(const std::string& name);
  static void RemoveAllPackages();

  // The default reads the built-in resource "ui/<name>_wux.json".
  static void SetDescriptionLoader(DescriptionLoader loader);

  // Null when the package or item is not registered, or the item is a picture.
  static std::shared_ptr<UIObject> CreateObject(const std::string& package, const std::string& item);
  static std::shared_ptr<UIObject> CreateObjectFromURL(const std::string& url);
  // The item at "ui://Package/Item", or null.
  static std::shared_ptr<UIPackageItem> GetItemByURL(const std::string& url);

  // Objects of the item at this address are made by the creator.
  static void SetPackageItemExtension(const std::string& url, Creator creator);
  static void RemoveAllExtensions();

  // The package-release notification: a package item's picture is no longer needed.
  static Event<const std::shared_ptr<UIPackageItem>&>& onReleaseResource();

  const std::string& name() const { return name_; }
  const std::string& assetNamePrefix() const { return assetNamePrefix_; }
  std::shared_ptr<UIPackageItem> GetItem(const std::string& itemName) const;
  std::vector<std::shared_ptr<UIPackageItem>> GetItems() const;
  // A picture item's texture object, asking the loader for it while the item has none or its
  // texture object holds no engine texture (and is not being loaded). Without a loader the
  // item gets an empty texture object of its size. Null for an item that is no picture.
  std::shared_ptr<UITexture> GetItemAsset(const std::shared_ptr<UIPackageItem>& item) const;

  struct Description;
  UIPackage(std::string name, std::string assetNamePrefix, LoadResource loader, std::shared_ptr<const Description> description);

 private:
  std::string name_;
  std::string assetNamePrefix_;
  LoadResource loader_;
  std::shared_ptr<const Description> description_;
  std::map<std::string, std::shared_ptr<UIPackageItem>> items_;
};

}  // namespace Engine::UI
