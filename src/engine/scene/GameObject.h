#pragma once
// A node of the scene: a name, an active switch, a layer, a tag, a transform and components.
//
// Created with GameObject::Create (a root of the active scene) or by Instantiate; owned by the
// engine (see engine/scene/Object.h). Lookups through children run depth-first pre-order with
// the object itself first; "active only" skips objects that are not active in the hierarchy
// (and everything below them); components are found whether enabled or not.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace Engine {

class GameObject final : public Object {
 public:
  // A new root of the active scene, active, with only a transform.
  static GameObject* Create(std::string name = "New Game Object");
  // A new object that belongs to no scene: an object template. It takes part in no frame and
  // is never found by FindObjectsOfType; Instantiate it to get live copies.
  static GameObject* CreateTemplate(std::string name);
  // The first object, active in the hierarchy, with this name, or with this path of names
  // ("Parent/Child"). A path starting with "/" must start at a root object.
  static GameObject* Find(std::string_view nameOrPath);

  ~GameObject() override;

  Transform* transform() const { return transform_; }
  Scene scene() const;
  // True for object templates and the objects under them.
  bool isTemplate() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Runs OnEnable/OnDisable of every affected component, at once.
  void SetActive(bool value);

  // 0 to 31; anything else throws std::out_of_range.
  int layer() const { return layer_; }
  void set_layer(int layer);
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // Adds a component; on an object active in the hierarchy its Awake and OnEnable run inside
  // this call.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // All of the object's own components of type T, in component order.
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
  }
  std::size_t componentCount() const { return components_.size(); }
  Component* GetComponentAt(std::size_t index) const { return components_.at(index).get(); }

  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&](const GameObject& go) {
      found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    VisitSubtree(includeInactive, [&](const GameObject& go) {
      for (auto& c : go.components_)
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
      return true;
    });
    return found;
  }
  // The first T on this object or its ancestors, nearest first.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* go = this; go; go = go->parentObject()) {
      if (!includeInactive && !go->activeInHierarchy()) continue;
      if (auto* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  // Calls OnMessage on every component of this object (nothing when it is not active in the
  // hierarchy). True when some component handled it; a component whose handler throws counts
  // as handling it (the exception is logged, the other components still get the message).
  bool SendMessage(std::string_view message, const std::any& argument = {});
  // The same for this object and every active object below it, pre-order.
  bool BroadcastMessage(std::string_view message, const std::any& argument = {});

  // Calls `visit` for this object and its descendants, depth-first pre-order, skipping
  // inactive subtrees unless includeInactive; stops when `visit` returns false.
  template <class F>
  void VisitSubtree(bool includeInactive, F&& visit) const {
    VisitSubtreeImpl(includeInactive, [&](const GameObject& go) { return visit(go); });
  }

 private:
  friend class Transform;
  friend class ObjectStore;
  friend class Lifecycle;
  friend class SceneManager;
  friend class Object;
  friend struct RootPlace;
  explicit GameObject(std::string name);
  GameObject* parentObject() const;
  void VisitSubtreeImpl(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  SceneData* scene_ = nullptr;  // set on roots only
  int rootPlace_ = -1;          // among the roots of scene_
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroying_ = false;
  std::size_t storeIndex_ = 0;
};

// A component that stands on no object (one made on its own) has no components to look up.
template <class T>
T* Component::GetComponent() const {
  return Owner().GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return Owner().GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return Owner().GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return Owner().GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return Owner().GetComponentInParent<T>(includeInactive);
}

}  // namespace Engine

#include "engine/scene/Transform.h"
