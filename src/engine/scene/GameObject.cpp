/*
 * Builds game objects, finds them by name or path, and carries activity changes and messages
 * through the tree. Parent and child links live in the transforms, so walks up and down go through
 * transform_; a tree whose root has no scene_ is a template. SetActive and AddComponent change the
 * stored state first and then let Lifecycle::Refresh run the steps that follow from it. Message
 * handlers may destroy objects, so the senders hold Refs and resolve each one just before use.
 */
#include "engine/scene/GameObject.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/ObjectStore.h"
#include "engine/scene/SceneManager.h"

namespace Engine {
namespace {
// The views point into `path`, which must outlive them. Empty pieces are dropped: "/A//B" gives A
// and B, while "" and "/" give nothing.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Does the chain of names ending at `go` match `parts` (last part = go's name)?
bool PathEndsAt(const GameObject& go, const std::vector<std::string_view>& parts, bool anchored) {
  const Transform* t = go.transform();
  for (std::size_t i = parts.size(); i-- > 0;) {
    if (!t || t->gameObject()->name() != parts[i]) return false;
    t = t->parent();
  }
  // Here t is the parent of the object that matched the first part, so null means the chain began
  // at a root. "/A/B" accepts B under a root A, but not B under X/A, which plain "A/B" accepts.
  return !anchored || t == nullptr;
}
}  // namespace

GameObject::GameObject(std::string name) : Object(std::move(name)) {
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  transform_ = t.get();
  // The transform is stored directly because AddComponent refuses transforms. transform_ stays
  // valid after the move, since only ownership changes hands.
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
  GameObject* go = ObjectStore::Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
  SceneManager::AddRoot(*SceneManager::ActiveData(), *go);
  return go;
}

int& RootPlace::Of(GameObject* root) { return root->rootPlace_; }

GameObject* GameObject::CreateTemplate(std::string name) {
  return ObjectStore::Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  const bool anchored = !nameOrPath.empty() && nameOrPath.front() == '/';
  const auto parts = SplitPath(nameOrPath);
  if (parts.empty()) return nullptr;
  GameObject* found = nullptr;
  for (SceneData* scene : SceneManager::AllData()) {
    for (GameObject* root : scene->roots) {
      root->VisitSubtree(false, [&](const GameObject& go) {
        // Comparing the object's own name first limits the climb through the parents to likely
        // candidates. Returning false on a match ends the walk, so the first one in pre-order
        // wins.
        if (go.name() == parts.back() && PathEndsAt(go, parts, anchored)) found = const_cast<GameObject*>(&go);
        return found == nullptr;
      });
      if (found) return found;
    }
  }
  return nullptr;
}

GameObject* GameObject::parentObject() const {
  return transform_->parent_ ? transform_->parent_->gameObject_ : nullptr;
}

Scene GameObject::scene() const {
  const GameObject* root = transform_->root()->gameObject_;
  return root->scene_ ? Scene(root->scene_->handle) : Scene();
}

bool GameObject::isTemplate() const { return transform_->root()->gameObject_->scene_ == nullptr; }

bool GameObject::activeInHierarchy() const {
  const GameObject* go = this;
  // One switched-off object on the way up is enough for false. At the root scene_ decides, so a
  // template is inactive even with every switch on.
  for (;;) {
    if (!go->activeSelf_) return false;
    const GameObject* parent = go->parentObject();
    if (!parent) return go->scene_ != nullptr;
    go = parent;
  }
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  Lifecycle::Scope scope;
  // The switch must change before Refresh, which works out the steps from activeInHierarchy. Under
  // an inactive parent the flag still changes, but no component wakes.
  activeSelf_ = value;
  Lifecycle::Refresh(*this);
}

void GameObject::set_layer(int layer) {
  if (layer < 0 || layer > 31)
    throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0..31");
  layer_ = layer;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  if (!component) throw std::invalid_argument("AddComponent: no component");
  if (dynamic_cast<Transform*>(component.get()))
    throw std::invalid_argument("AddComponent: a game object has exactly one transform");
  if (component->gameObject_) throw std::invalid_argument("AddComponent: the component is attached already");
  Lifecycle::Scope scope;
  Component* raw = component.get();
  // Owner and list entry are set before Refresh because Awake may run inside it and already use
  // gameObject() or look up sibling components.
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  Ref<Component> ref(raw);
  Lifecycle::Refresh(*raw);
  return ref.get();  // nullptr when its own Awake destroyed it
}

bool GameObject::SendMessage(std::string_view message, const std::any& argument) {
  if (!activeInHierarchy()) return false;
  Lifecycle::Scope scope;
  // A handler may add or remove components, which would upset a loop over components_. Ones added
  // meanwhile do not get this message, and destroyed ones are skipped.
  std::vector<Ref<Component>> receivers;
  for (auto& c : components_) receivers.emplace_back(c.get());
  bool handled = false;
  for (auto& ref : receivers) {
    Component* c = ref.get();
    if (!c) continue;
    try {
      // OnMessage stands left of || so that it still runs after an earlier receiver has returned
      // true.
      handled = c->OnMessage(message, argument) || handled;
    } catch (const std::exception& e) {
      // A receiver that failed still received the message: its failure is the one report.
      handled = true;
      Log::Exception(std::string(message) + ": " + e.what());
    }
  }
  return handled;
}

bool GameObject::BroadcastMessage(std::string_view message, const std::any& argument) {
  Lifecycle::Scope scope;
  std::vector<Ref<GameObject>> targets;
  VisitSubtree(false, [&](const GameObject& go) {
    targets.emplace_back(const_cast<GameObject*>(&go));
    return true;
  });
  bool handled = false;
  // SendMessage checks the activity again, so an object that an earlier handler switched off is
  // passed over although it was collected.
  for (auto& ref : targets)
    if (GameObject* go = ref.get()) handled = go->SendMessage(message, argument) || handled;
  return handled;
}

void GameObject::VisitSubtreeImpl(bool includeInactive,
                                  const std::function<bool(const GameObject&)>& visit) const {
  // A template is in no scene, so nothing of it is active in a hierarchy; its walks still see
  // the objects that are switched on, as its copies will, so that what is measured on a
  // template (an effect's length, its particle systems) is what its copies show.
  if (!includeInactive) {
    for (const GameObject* go = this; go; go = go->parentObject())
      if (!go->activeSelf_) return;
  }
  // Iterative pre-order; children pushed in reverse so the first child comes out first.
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* go = stack.back();
    stack.pop_back();
    if (!visit(*go)) return;
    const auto& children = go->transform_->children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      const GameObject* child = (*it)->gameObject_;
      if (includeInactive || child->activeSelf_) stack.push_back(child);
    }
  }
}

}  // namespace Engine
