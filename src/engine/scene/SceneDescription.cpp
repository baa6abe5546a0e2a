/*
 * Turns JSON into detached object templates, checking keys and types as it goes. The readers nest
 * like the document (scene, object, then transform, components and children) and pass down a place
 * string that grows at each level, so an error can say where it arose. Guarded wraps each read:
 * ReadObject records what it creates in a shared list, and on failure Guarded destroys those
 * objects and rethrows with the source name in front.
 */
#include "engine/scene/SceneDescription.h"

#include <stdexcept>

#include "engine/core/BoundedJson.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/ObjectStore.h"

namespace Engine {
namespace {
using json = nlohmann::json;

// An error at a place in the document; the reader adds the source name.
struct PlaceError : std::runtime_error {
  PlaceError(const std::string& place, const std::string& what) : std::runtime_error(place + ": " + what) {}
};

// Returns its argument, so a check can be wrapped around a value in the same expression that reads
// it.
const json& Expect(const json& j, json::value_t type, const std::string& place, const char* what) {
  if (j.type() != type) throw PlaceError(place, std::string("expected ") + what + ", got " + j.type_name());
  return j;
}

template <class T>
T Get(const json& j, const std::string& place) {
  // Conversion errors from the JSON library don't know the path used here, so they are rethrown
  // with the place added.
  try {
    return j.get<T>();
  } catch (const std::exception& e) {
    throw PlaceError(place, e.what());
  }
}

void ReadTransform(const json& j, Transform& t, const std::string& place) {
  Expect(j, json::value_t::object, place, "an object");
  for (auto& [key, value] : j.items()) {
    const std::string at = place + "." + key;
    if (key == "position") {
      t.set_localPosition(Get<Vector3>(value, at));
    } else if (key == "rotation") {
      // Three numbers are Euler angles in degrees, four a quaternion.
      if (value.is_array() && value.size() == 4)
        t.set_localRotation(Get<Quaternion>(value, at));
      else
        t.set_localEulerAngles(Get<Vector3>(value, at));
    } else if (key == "scale") {
      t.set_localScale(Get<Vector3>(value, at));
    } else {
      throw PlaceError(at, "unknown transform field");
    }
  }
}

// Builds and fills the component before attaching it. If a field is unknown or its setter throws,
// the unique_ptr frees the component and the object never sees it.
void ReadComponent(const json& j, GameObject& go, const std::string& place) {
  Expect(j, json::value_t::object, place, "an object");
  auto type = j.find("type");
  if (type == j.end() || !type->is_string()) throw PlaceError(place, "a component needs a \"type\" name");
  const std::string typeName = type->get<std::string>();
  const std::string at = place + " (" + typeName + ")";
  const ComponentRegistry::TypeInfo* info = ComponentRegistry::Find(typeName);
  if (!info) throw PlaceError(at, "unknown component type");
  std::unique_ptr<Component> component = info->create();
  for (auto& [key, value] : j.items()) {
    // Already used to choose the factory; without this skip it would be looked up as a field and
    // rejected.
    if (key == "type") continue;
    if (key == "enabled") {
      Expect(value, json::value_t::boolean, at + ".enabled", "true or false");
      SceneDescription::SetEnabled(*component, value.get<bool>());
      continue;
    }
    auto field = info->fields.find(key);
    if (field == info->fields.end()) throw PlaceError(at + "." + key, "unknown field");
    try {
      // The registered setter converts the value and may throw; the catch adds the component type
      // and key, as in "object.components[1] (Spinner).speed".
      field->second(*component, value);
    } catch (const std::exception& e) {
      throw PlaceError(at + "." + key, e.what());
    }
  }
  go.AddComponent(std::move(component));
}

// Builds one object (and its children) as a template.
GameObject* ReadObject(const json& j, const std::string& place, std::vector<GameObject*>& built) {
  Expect(j, json::value_t::object, place, "an object");
  std::string name = "New Game Object";
  // Read ahead of the loop because CreateTemplate needs the name, whatever position the key has.
  if (auto it = j.find("name"); it != j.end()) name = Get<std::string>(*it, place + ".name");
  GameObject* go = GameObject::CreateTemplate(name);
  // Recorded before the remaining keys are read, so an error in one of them still finds this
  // object on the cleanup list.
  built.push_back(go);
  // nlohmann::json iterates object keys in sorted order, not document order, so "children" is
  // handled before "transform". No branch may depend on the order in which the keys were written.
  for (auto& [key, value] : j.items()) {
    const std::string at = place + "." + key;
    if (key == "name") continue;
    if (key == "active") {
      go->SetActive(Get<bool>(Expect(value, json::value_t::boolean, at, "true or false"), at));
    } else if (key == "layer") {
      int layer = Get<int>(value, at);
      // Both ends are allowed: 0 and 31 pass, while -1 and 32 are errors at this key.
      if (layer < 0 || layer > 31) throw PlaceError(at, "layer must be 0..31");
      go->set_layer(layer);
    } else if (key == "tag") {
      go->set_tag(Get<std::string>(value, at));
    } else if (key == "transform") {
      ReadTransform(value, *go->transform(), at);
    } else if (key == "components") {
      Expect(value, json::value_t::array, at, "an array");
      for (std::size_t i = 0; i < value.size(); ++i)
        ReadComponent(value[i], *go, at + "[" + std::to_string(i) + "]");
    } else if (key == "children") {
      Expect(value, json::value_t::array, at, "an array");
      for (std::size_t i = 0; i < value.size(); ++i) {
        GameObject* child = ReadObject(value[i], at + "[" + std::to_string(i) + "]", built);
        // False keeps the child's local values as read. The parent's own transform may not have
        // been read yet, so keeping a world pose here would give wrong results.
        child->transform()->SetParent(go->transform(), false);
      }
    } else {
      throw PlaceError(at, "unknown object field");
    }
  }
  return go;
}

// Runs before Guarded is entered, so it puts the source name on syntax errors itself.
json Parse(std::string_view text, const std::string& source) {
  try {
    return BoundedJson::Parse(text);
  } catch (const json::parse_error& e) {
    throw std::runtime_error(source + ": not valid JSON: " + e.what());
  }
}

// Runs `read`; on failure destroys whatever it built and names the source in the error.
template <class F>
auto Guarded(const std::string& source, F&& read) {
  Lifecycle::Scope scope;
  std::vector<GameObject*> built;
  try {
    return read(built);
  } catch (const std::exception& e) {
    // The list holds children as well as roots, and destroying a root takes its children along. If
    // A with child B was built and C then failed, the list is A, B, C: destroying A also ends B,
    // whose Ref then reads as none, and C goes by itself.
    std::vector<Ref<GameObject>> refs(built.begin(), built.end());
    for (auto& ref : refs)
      if (GameObject* go = ref.get()) ObjectStore::DestroyNow(*go->transform()->root()->gameObject());
    throw std::runtime_error(source + ": " + e.what());
  }
}
}  // namespace

// Writes the flag directly and triggers nothing, which suits a component that has no game object
// yet.
void SceneDescription::SetEnabled(Component& component, bool enabled) { component.enabled_ = enabled; }

std::vector<GameObject*> SceneDescription::ReadScene(std::string_view text, const std::string& source) {
  return ReadSceneJson(Parse(text, source), source);
}

std::vector<GameObject*> SceneDescription::ReadSceneJson(const json& document, const std::string& source) {
  return Guarded(source, [&](std::vector<GameObject*>& built) {
    Expect(document, json::value_t::object, "scene", "an object");
    // Kept apart from built, which also contains the children. A document without "objects" gives
    // an empty list, not an error.
    std::vector<GameObject*> roots;
    for (auto& [key, value] : document.items()) {
      if (key != "objects") throw PlaceError(key, "unknown scene field");
      Expect(value, json::value_t::array, "objects", "an array");
      for (std::size_t i = 0; i < value.size(); ++i)
        roots.push_back(ReadObject(value[i], "objects[" + std::to_string(i) + "]", built));
    }
    return roots;
  });
}

GameObject* SceneDescription::ReadTemplate(std::string_view text, const std::string& source) {
  return ReadTemplateJson(Parse(text, source), source);
}

GameObject* SceneDescription::ReadTemplateJson(const json& document, const std::string& source) {
  // Places start at "object" here, so a bad layer in the first child is reported as
  // "object.children[0].layer" after the source name.
  return Guarded(source, [&](std::vector<GameObject*>& built) { return ReadObject(document, "object", built); });
}

}  // namespace Engine
