#include "engine/ui/UIPackage.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/resources/BuiltinResources.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIList.h"

namespace Engine::UI {
namespace {

using json = nlohmann::json;

struct Registry {
  std::map<std::string, json> packages;  // name -> items
  std::map<std::string, UIPackage::Creator> extensions;
  UIPackage::DescriptionLoader loader;
};

Registry& R() {
  static Registry r;
  return r;
}

std::string Url(const std::string& package, const std::string& item) { return "ui://" + package + "/" + item; }

std::shared_ptr<UIObject> MakeOfKind(const std::string& kind) {
  if (kind == "component") return std::make_shared<UIComponent>();
  if (kind == "label") return std::make_shared<UILabel>();
  if (kind == "button") return std::make_shared<UIButton>();
  if (kind == "text") return std::make_shared<UITextField>();
  if (kind == "loader") return std::make_shared<UILoader>();
  if (kind == "progress") return std::make_shared<UIProgressBar>();
  if (kind == "list") return std::make_shared<UIList>();
  throw std::invalid_argument("unknown interface object kind \"" + kind + "\"");
}

void Fill(UIObject& obj, const json& node);

UIEase ReadEase(const std::string& name) {
  if (name == "linear") return UIEase::Linear;
  if (name == "quadIn") return UIEase::QuadIn;
  if (name == "quadOut") return UIEase::QuadOut;
  if (name == "quadInOut") return UIEase::QuadInOut;
  throw std::invalid_argument("unknown ease \"" + name + "\"");
}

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
    p->min = node.value("min", p->min);
    p->max = node.value("max", p->max);
    p->value = node.value("value", p->value);
  }
  if (auto* ld = dynamic_cast<UILoader*>(&obj); ld && node.contains("src")) ld->url = node.at("src").get<std::string>();
  if (auto* list = dynamic_cast<UIList*>(&obj); list && node.contains("item"))
    list->defaultItem = node.at("item").get<std::string>();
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

}  // namespace

void UIPackage::AddPackage(const std::string& name, const std::string& description) {
  json items;
  try {
    json j = json::parse(description);
    items = j.at("items");
    if (!items.is_object()) throw std::invalid_argument("items is not an object");
  } catch (const std::exception& e) {
    throw std::invalid_argument("interface package \"" + name + "\" is not readable: " + e.what());
  }
  R().packages[name] = std::move(items);
}

void UIPackage::AddPackage(const std::string& name) {
  std::optional<std::string> text;
  if (R().loader) {
    text = R().loader(name);
  } else if (auto builtin = BuiltinResources::Find("ui/" + name + "_wux.json")) {
    text = std::string(*builtin);
  }
  if (!text) throw std::invalid_argument("interface package \"" + name + "\" not found");
  AddPackage(name, *text);
}

void UIPackage::RemovePackage(const std::string& name) { R().packages.erase(name); }
bool UIPackage::HasPackage(const std::string& name) { return R().packages.count(name) != 0; }
void UIPackage::RemoveAllPackages() { R().packages.clear(); }
void UIPackage::SetDescriptionLoader(DescriptionLoader loader) { R().loader = std::move(loader); }

void UIPackage::SetPackageItemExtension(const std::string& url, Creator creator) {
  R().extensions[url] = std::move(creator);
}
void UIPackage::RemoveAllExtensions() { R().extensions.clear(); }

std::shared_ptr<UIObject> UIPackage::CreateObject(const std::string& package, const std::string& item) {
  auto pkg = R().packages.find(package);
  if (pkg == R().packages.end() || !pkg->second.contains(item)) return nullptr;
  const json node = pkg->second.at(item);
  const std::string url = Url(package, item);
  std::shared_ptr<UIObject> obj;
  auto ext = R().extensions.find(url);
  if (ext != R().extensions.end()) {
    obj = ext->second();
  } else {
    obj = MakeOfKind(node.value("kind", "component"));
  }
  obj->resourceURL = url;
  obj->name = item;
  Fill(*obj, node);
  if (auto* comp = dynamic_cast<UIComponent*>(obj.get())) comp->ConstructFromResource();
  return obj;
}

std::shared_ptr<UIObject> UIPackage::CreateObjectFromURL(const std::string& url) {
  const std::string prefix = "ui://";
  if (url.rfind(prefix, 0) != 0) return nullptr;
  const auto slash = url.find('/', prefix.size());
  if (slash == std::string::npos) return nullptr;
  return CreateObject(url.substr(prefix.size(), slash - prefix.size()), url.substr(slash + 1));
}

}  // namespace Engine::UI
