/*
 * Keeps the registry of interface packages and builds objects from their JSON descriptions.
 * Register parses a description, reads its items and files the package under its name.
 * CreateObject then looks an item up, makes an object from a registered creator or from its kind,
 * and Fill applies the node, calling back through MakeChild for nested children. Pictures take
 * another path: GetItemAsset asks the package's loader for them when first needed and keeps the
 * texture on the item. The registry has no lock of its own.
 */
#include "engine/ui/UIPackage.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/BoundedJson.h"
#include "engine/log/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/BuiltinResources.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIList.h"
#include "engine/ui/UILoader.h"

namespace Engine::UI {

// Holds the raw "items" object for as long as the package lives, since CreateObject reads an
// item's node again for each object it builds.
struct UIPackage::Description {
  nlohmann::json items;
};

namespace {

using json = nlohmann::json;

// Packages are keyed by name and creators by full item address, so a creator may be set before its
// package is added and stays when the package is removed.
struct Registry {
  std::map<std::string, std::shared_ptr<UIPackage>> packages;
  std::map<std::string, UIPackage::Creator> extensions;
  UIPackage::DescriptionLoader loader;
};

// Built on first use, so static initialisers elsewhere can call in whatever order they run.
Registry& R() {
  static Registry r;
  return r;
}

std::string Url(const std::string& package, const std::string& item) { return "ui://" + package + "/" + item; }

// "ui://Package/Item" -> (Package, Item).
std::optional<std::pair<std::string, std::string>> SplitURL(const std::string& url) {
  const std::string prefix = "ui://";
  if (url.rfind(prefix, 0) != 0) return std::nullopt;
  const auto slash = url.find('/', prefix.size());
  if (slash == std::string::npos) return std::nullopt;
  return std::pair{url.substr(prefix.size(), slash - prefix.size()), url.substr(slash + 1)};
}

std::shared_ptr<UIObject> MakeOfKind(const std::string& kind) {
  if (kind == "component") return std::make_shared<UIComponent>();
  if (kind == "label") return std::make_shared<UILabel>();
  if (kind == "button") return std::make_shared<UIButton>();
  if (kind == "text") return std::make_shared<UITextField>();
  if (kind == "loader") return std::make_shared<UILoader>();
  if (kind == "progress") return std::make_shared<UIProgressBar>();
  if (kind == "list") return std::make_shared<UIList>();
  if (kind == "image") return std::make_shared<UIImage>();
  if (kind == "graph") return std::make_shared<UIGraph>();
  throw std::invalid_argument("unknown interface object kind \"" + kind + "\"");
}

// Declared early because Fill and MakeChild call each other.
void Fill(UIObject& obj, const json& node);

UIEase ReadEase(const std::string& name) {
  if (name == "linear") return UIEase::Linear;
  if (name == "quadIn") return UIEase::QuadIn;
  if (name == "quadOut") return UIEase::QuadOut;
  if (name == "quadInOut") return UIEase::QuadInOut;
  throw std::invalid_argument("unknown ease \"" + name + "\"");
}

// Only "property" is required in an item; a missing one throws, while the other fields fall back
// to zero, an empty target or the "quadOut" ease.
std::vector<UITransitionItem> ReadTransitionItems(const json& transition) {
  std::vector<UITransitionItem> items;
  for (const auto& i : transition.at("items")) {
    UITransitionItem item;
    item.time = i.value("time", 0.0f);
    item.target = i.value("target", "");
    item.property = i.at("property").get<std::string>();
    item.from = i.value("from", 0.0f);
    item.to = i.value("to", 0.0f);
    item.duration = i.value("duration", 0.0f);
    item.ease = ReadEase(i.value("ease", "quadOut"));
    items.push_back(std::move(item));
  }
  return items;
}

// A child given by "url" arrives already filled from its own item. Filling it again with the
// placing node lets that node override name, size or texts, and any controllers, children or
// transitions listed there are added to the item's own.
std::shared_ptr<UIObject> MakeChild(const json& node) {
  std::shared_ptr<UIObject> obj;
  if (node.contains("url")) {
    obj = UIPackage::CreateObjectFromURL(node.at("url").get<std::string>());
    if (!obj) throw std::invalid_argument("no package item " + node.at("url").get<std::string>());
  } else {
    obj = MakeOfKind(node.value("kind", "component"));
  }
  Fill(*obj, node);
  return obj;
}

void Fill(UIObject& obj, const json& node) {
  if (node.contains("name")) obj.name = node.at("name").get<std::string>();
  if (node.contains("size")) obj.SetSize(node.at("size").at(0).get<float>(), node.at("size").at(1).get<float>());
  if (node.contains("visible")) obj.visible = node.at("visible").get<bool>();
  if (auto* t = dynamic_cast<UITextField*>(&obj); t && node.contains("text")) t->text = node.at("text").get<std::string>();
  if (auto* l = dynamic_cast<UILabel*>(&obj); l && node.contains("title")) l->title = node.at("title").get<std::string>();
  if (auto* p = dynamic_cast<UIProgressBar*>(&obj)) {
    // The defaults are the current values, so a placing node that gives only "value" keeps the
    // range set by the item.
    p->min = node.value("min", p->min);
    p->max = node.value("max", p->max);
    p->value = node.value("value", p->value);
  }
  if (auto* ld = dynamic_cast<UILoader*>(&obj); ld && node.contains("src")) ld->SetURL(node.at("src").get<std::string>());
  if (auto* img = dynamic_cast<UIImage*>(&obj)) {
    if (node.contains("src")) {
      const std::string src = node.at("src").get<std::string>();
      auto item = UIPackage::GetItemByURL(src);
      auto package = item ? UIPackage::GetByName(item->packageName) : nullptr;
      // An image insists that its item exists, whereas a loader with an unknown address just stays
      // empty. A load that throws a standard exception does not stop the build, because
      // GetItemAsset logs it.
      if (!package) throw std::invalid_argument("no package picture " + src);
      img->image().set_texture(package->GetItemAsset(item));
    }
    if (node.contains("scale9")) {
      const auto& g = node.at("scale9");
      img->image().scale9Grid = Rect(g.at(0).get<float>(), g.at(1).get<float>(), g.at(2).get<float>(), g.at(3).get<float>());
    }
  }
  if (auto* list = dynamic_cast<UIList*>(&obj); list && node.contains("item"))
    list->defaultItem = node.at("item").get<std::string>();
  // What follows applies to components alone; plain objects such as texts, images and loaders end
  // here.
  auto* comp = dynamic_cast<UIComponent*>(&obj);
  if (!comp) return;
  if (node.contains("controllers")) {
    for (const auto& c : node.at("controllers"))
      comp->AddController(std::make_shared<UIController>(c.at("name").get<std::string>(),
                                                         c.at("pages").get<std::vector<std::string>>(),
                                                         c.value("selected", 0)));
  }
  if (node.contains("children"))
    for (const auto& child : node.at("children")) comp->AddChild(MakeChild(child));
  if (node.contains("transitions"))
    for (const auto& t : node.at("transitions")) comp->AddTransition(t.at("name").get<std::string>(), ReadTransitionItems(t));
}

std::shared_ptr<UIPackageItem> ReadItem(const std::string& package, const std::string& prefix, const std::string& name,
                                        const json& node) {
  auto item = std::make_shared<UIPackageItem>();
  item->packageName = package;
  item->name = name;
  item->kind = node.value("kind", "component");
  if (node.contains("size")) {
    item->width = node.at("size").at(0).get<int>();
    item->height = node.at("size").at(1).get<int>();
  }
  if (item->isTexture()) {
    const std::string file = node.value("file", name);
    // With prefix "Main" and file "bg" the loader is asked for "Main_bg"; without a "file" entry
    // the item's own name is used.
    item->file = prefix.empty() ? file : prefix + "_" + file;
    item->extension = node.value("ext", ".png");
  }
  return item;
}

// Parses and builds the whole package before touching the registry, so a bad description throws
// and leaves a package already registered under that name in place. With nameFromDescription set,
// a "name" in the description replaces the one passed in.
std::shared_ptr<UIPackage> Register(const std::string& name, std::string_view description, const std::string& prefix,
                                    UIPackage::LoadResource loader, bool nameFromDescription) {
  auto desc = std::make_shared<UIPackage::Description>();
  std::string packageName = name;
  try {
    json j = BoundedJson::Parse(description);
    desc->items = j.at("items");
    if (!desc->items.is_object()) throw std::invalid_argument("items is not an object");
    if (nameFromDescription && j.contains("name")) packageName = j.at("name").get<std::string>();
  } catch (const std::exception& e) {
    // Parse and lookup errors alike are raised again as one exception type that names the package.
    throw std::invalid_argument("interface package \"" + name + "\" is not readable: " + e.what());
  }
  if (packageName.empty()) throw std::invalid_argument("interface package without a name");
  auto package = std::make_shared<UIPackage>(packageName, prefix, std::move(loader), std::move(desc));
  // Lets listeners release the textures of the package being replaced before the new one takes the
  // name.
  UIPackage::RemovePackage(packageName);
  R().packages[packageName] = package;
  return package;
}

}  // namespace

UIPackage::UIPackage(std::string name, std::string assetNamePrefix, LoadResource loader,
                     std::shared_ptr<const Description> description)
    : name_(std::move(name)),
      assetNamePrefix_(std::move(assetNamePrefix)),
      loader_(std::move(loader)),
      description_(std::move(description)) {
  // Reads each item's kind, size and file now, so mistakes there surface when the package is
  // added. Children, controllers and transitions are not looked at until an object is built.
  for (const auto& [itemName, node] : description_->items.items()) {
    try {
      items_[itemName] = ReadItem(name_, assetNamePrefix_, itemName, node);
    } catch (const json::exception& e) {
      throw std::invalid_argument("interface package \"" + name_ + "\" item \"" + itemName + "\": " + e.what());
    }
  }
}

std::shared_ptr<UIPackage> UIPackage::AddPackage(const std::string& name, const std::string& description) {
  // The name doubles as asset prefix. With no loader, GetItemAsset gives out textures that carry
  // just the described size.
  return Register(name, description, name, nullptr, false);
}

std::shared_ptr<UIPackage> UIPackage::AddPackage(std::span<const std::uint8_t> descData, const std::string& assetNamePrefix,
                                                 LoadResource loadFunc) {
  const std::string text(descData.begin(), descData.end());
  // The asset prefix serves as package name unless the description brings its own.
  return Register(assetNamePrefix, text, assetNamePrefix, std::move(loadFunc), true);
}

std::shared_ptr<UIPackage> UIPackage::AddPackage(const std::string& name) {
  std::optional<std::string> text;
  // An installed loader replaces the built-in resources entirely: if it returns nothing, they are
  // not tried and the package counts as not found.
  if (R().loader) {
    text = R().loader(name);
  } else if (auto builtin = BuiltinResources::Find("ui/" + name + "_wux.json")) {
    text = std::string(*builtin);
  }
  if (!text) throw std::invalid_argument("interface package \"" + name + "\" not found");
  return AddPackage(name, *text);
}

Event<const std::shared_ptr<UIPackageItem>&>& UIPackage::onReleaseResource() {
  // Allocated and not freed, so the event is still valid for code that runs during static
  // destruction.
  static auto& event = *new Event<const std::shared_ptr<UIPackageItem>&>;
  return event;
}

void UIPackage::RemovePackage(const std::string& name) {
  auto it = R().packages.find(name);
  if (it == R().packages.end()) return;
  // Holds the package through the event after its registry entry is gone. From the erase on, name
  // must not be used: RemoveAllPackages passes the map's own key, which dies with the entry.
  const auto package = it->second;
  R().packages.erase(it);
  // Handlers run once the package is out of the registry, so a lookup by name no longer finds it;
  // items that never got a texture are passed over.
  for (const auto& item : package->GetItems())
    if (item->texture) onReleaseResource().Invoke(item);
}

bool UIPackage::HasPackage(const std::string& name) { return R().packages.count(name) != 0; }

std::shared_ptr<UIPackage> UIPackage::GetByName(const std::string& name) {
  auto it = R().packages.find(name);
  return it == R().packages.end() ? nullptr : it->second;
}

// Fetches the first entry afresh each round, since handlers of the release event may change the
// registry and make a kept iterator invalid.
void UIPackage::RemoveAllPackages() {
  while (!R().packages.empty()) RemovePackage(R().packages.begin()->first);
}

void UIPackage::SetDescriptionLoader(DescriptionLoader loader) { R().loader = std::move(loader); }

std::shared_ptr<UIPackageItem> UIPackage::GetItem(const std::string& itemName) const {
  auto it = items_.find(itemName);
  return it == items_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<UIPackageItem>> UIPackage::GetItems() const {
  std::vector<std::shared_ptr<UIPackageItem>> out;
  for (const auto& [n, item] : items_) out.push_back(item);
  return out;
}

// Gives the item's shared texture object, starting a load if it has neither pixels nor a load
// under way. The loader receives the item itself and may set its texture. After a failed load, the
// next call tries again.
std::shared_ptr<UITexture> UIPackage::GetItemAsset(const std::shared_ptr<UIPackageItem>& item) const {
  if (!item || !item->isTexture()) return nullptr;
  const auto& texture = item->texture;
  // The loading test keeps a second request from starting while the first is pending.
  if (texture && (texture->nativeTexture() || texture->loading)) return texture;
  if (loader_) {
    try {
      loader_(item->file, item->extension, std::type_index(typeid(Texture2D)), item);
    } catch (const std::exception& e) {
      // A picture that cannot be loaded leaves its place empty; the interface goes on.
      if (item->texture) item->texture->loading = false;
      Log::Error("interface package \"" + name_ + "\" could not load " + item->file + ": " + e.what());
    }
  }
  // Made only when the loader left none, with the size from the description; an existing object is
  // kept so that its holders go on sharing it.
  if (!item->texture) item->texture = std::make_shared<UITexture>(item->width, item->height);
  return item->texture;
}

// Setting a creator again for the same address replaces the earlier one; objects already built are
// unaffected.
void UIPackage::SetPackageItemExtension(const std::string& url, Creator creator) {
  R().extensions[url] = std::move(creator);
}
void UIPackage::RemoveAllExtensions() { R().extensions.clear(); }

std::shared_ptr<UIObject> UIPackage::CreateObject(const std::string& package, const std::string& item) {
  auto pkg = R().packages.find(package);
  if (pkg == R().packages.end() || !pkg->second->description_->items.contains(item)) return nullptr;
  // Pictures have no interface object of their own; they are reached through GetItemAsset.
  if (pkg->second->GetItem(item)->isTexture()) return nullptr;
  // A copy, so the build does not depend on the package staying registered while creators and
  // bound classes run.
  const json node = pkg->second->description_->items.at(item);
  const std::string url = Url(package, item);
  std::shared_ptr<UIObject> obj;
  auto ext = R().extensions.find(url);
  if (ext != R().extensions.end()) {
    // The creator takes the place of "kind" and must return an object. Fill goes by the actual
    // type, so a "title" is applied only if the result is a UILabel or derived from it.
    obj = ext->second();
  } else {
    obj = MakeOfKind(node.value("kind", "component"));
  }
  obj->resourceURL = url;
  obj->name = item;
  Fill(*obj, node);
  // Runs after Fill, so the named children exist, and those made by address have already had their
  // own call. For an object placed as a child, the placing node's overrides come later and are not
  // visible here yet.
  if (auto* comp = dynamic_cast<UIComponent*>(obj.get())) comp->ConstructFromResource();
  return obj;
}

std::shared_ptr<UIObject> UIPackage::CreateObjectFromURL(const std::string& url) {
  auto parts = SplitURL(url);
  return parts ? CreateObject(parts->first, parts->second) : nullptr;
}

// Null for a malformed address, an unknown package or an unknown item alike.
std::shared_ptr<UIPackageItem> UIPackage::GetItemByURL(const std::string& url) {
  auto parts = SplitURL(url);
  if (!parts) return nullptr;
  auto package = GetByName(parts->first);
  return package ? package->GetItem(parts->second) : nullptr;
}

}  // namespace Engine::UI
