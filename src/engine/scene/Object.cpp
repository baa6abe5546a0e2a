/*
 * Clones object trees into a scene, passes destruction on to ObjectStore, and walks the objects of
 * the loaded scenes. A clone takes fixed steps: the tree is copied detached, references inside it
 * are redirected to the copies, it is placed under a parent or as a root, and then
 * Lifecycle::Refresh runs on it. VisitSceneObjects and ScenePlace have to agree on one order (an
 * object's components before its children), so a change to one needs the matching change in the
 * other.
 */
#include "engine/scene/Object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/ObjectStore.h"
#include "engine/scene/SceneManager.h"

namespace Engine {
namespace {
// Copies an object tree, detached: the copy belongs to no scene until it is placed.
GameObject* CloneTree(const GameObject& source, ObjectRemap& remap) {
  GameObject* copy = GameObject::CreateTemplate(source.name());
  copy->set_layer(source.layer());
  copy->set_tag(source.tag());
  if (!source.activeSelf()) copy->SetActive(false);
  remap.Add(&source, copy);
  Transform* t = copy->transform();
  const Transform* st = source.transform();
  remap.Add(st, t);
  t->SetLocalPositionAndRotation(st->localPosition(), st->localRotation());
  t->set_localScale(st->localScale());
  // Starts at 1 because component 0 is the transform, which the copy already has and which was
  // filled in above.
  for (std::size_t i = 1; i < source.componentCount(); ++i) {
    const Component* original = source.GetComponentAt(i);
    Component* c = copy->AddComponent(original->CloneComponent());
    remap.Add(original, c);
  }
  for (int i = 0; i < st->childCount(); ++i) {
    GameObject* child = CloneTree(*st->GetChild(i)->gameObject(), remap);
    // Passing false keeps the local pose just copied, so the child sits relative to the copy as it
    // did to the original.
    child->transform()->SetParent(t, false);
  }
  return copy;
}
}  // namespace

Object* Object::InstantiateObject(const Object* original, const InstantiatePlacement& placement) {
  if (!original || !original->handle().alive())
    throw std::invalid_argument("The object to instantiate is null or destroyed");
  auto* sourceObject = dynamic_cast<const GameObject*>(original);
  auto* sourceComponent = dynamic_cast<const Component*>(original);
  if (sourceComponent) sourceObject = sourceComponent->gameObject();
  if (!sourceObject) throw std::invalid_argument("Only game objects and components can be instantiated");
  if (placement.parent && !placement.parent->handle().alive())
    throw std::invalid_argument("The parent to instantiate under is destroyed");

  Lifecycle::Scope scope;
  ObjectRemap remap;
  GameObject* copy = CloneTree(*sourceObject, remap);
  copy->set_name(sourceObject->name() + " (Clone)");
  // A separate pass after the whole tree is cloned: a component may refer to an object cloned
  // later than itself, which the remap doesn't know until CloneTree has returned.
  copy->VisitSubtree(true, [&](const GameObject& go) {
    for (std::size_t i = 0; i < go.componentCount(); ++i) go.GetComponentAt(i)->RemapReferences(remap);
    return true;
  });

  Transform* t = copy->transform();
  const Transform* st = sourceObject->transform();
  if (placement.parent) {
    if (placement.hasPose) {
      t->SetParent(placement.parent, false);
      // Set after parenting, since this pose is in world space; the local scale stays that of the
      // original.
      t->SetPositionAndRotation(placement.position, placement.rotation);
    } else if (placement.worldPositionStays) {
      // Start from the original's world pose so SetParent keeps it.
      t->SetPositionAndRotation(st->position(), st->rotation());
      // The copy has no parent yet, so its local scale is its world scale. With an original of
      // scale 2 under a parent of scale 3, the copy gets 6 here before SetParent converts it.
      t->set_localScale(st->lossyScale());
      t->SetParent(placement.parent, true);
    } else {
      t->SetParent(placement.parent, false);
    }
  } else {
    if (placement.hasPose)
      t->SetPositionAndRotation(placement.position, placement.rotation);
    else
      t->SetPositionAndRotation(st->position(), st->rotation());
    SceneManager::AddRoot(*SceneManager::ActiveData(), *copy);
  }
  // Refresh may run component code that destroys the copy, so liveness is read through a Ref
  // afterwards and not assumed from the raw pointer.
  Ref<GameObject> copyRef(copy);
  Lifecycle::Refresh(*copy);
  if (!copyRef) return nullptr;
  Object* result = copy;
  // The caller passed a component, so the remap gives its counterpart in the copy. That component
  // can have been destroyed by itself while its object lives, hence the further test below.
  if (sourceComponent) result = remap(const_cast<Component*>(sourceComponent));
  return result->handle().alive() ? result : nullptr;
}

void Object::Destroy(Object* object, float delay) {
  if (!object || !object->handle().alive()) return;
  ObjectStore::DestroyLater(*object, delay);
}

void Object::DestroyImmediate(Object* object) {
  if (!object || !object->handle().alive()) return;
  ObjectStore::DestroyNow(*object);
}

void Object::DontDestroyOnLoad(Object* object) {
  if (!object || !object->handle().alive()) return;
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
  if (!go) return;
  GameObject* root = go->transform()->root()->gameObject();
  if (root->isTemplate()) {
    Log::Warning("DontDestroyOnLoad: '" + root->name() + "' is an object template, not a scene object");
    return;
  }
  SceneData* target = SceneManager::DontDestroyData();
  // A root that is already there keeps its place; removing and adding it again would change the
  // root order.
  if (root->scene_ == target) return;
  SceneManager::RemoveRoot(*root);
  SceneManager::AddRoot(*target, *root);
}

void Object::VisitSceneObjects(bool includeInactive, const std::function<bool(Object*)>& visit) {
  // Shared by the three nested loops: once visit returns false, it stops the component loop, the
  // subtree walk and the scene loop in turn.
  bool more = true;
  for (SceneData* scene : SceneManager::AllData()) {
    // Iterates over a snapshot, so the callback may change the scene's root list without
    // disturbing this loop.
    const auto roots = scene->roots.Snapshot();
    for (GameObject* root : roots) {
      root->VisitSubtree(includeInactive, [&](const GameObject& go) {
        auto* g = const_cast<GameObject*>(&go);
        more = visit(g);
        for (std::size_t i = 0; more && i < g->componentCount(); ++i) more = visit(g->GetComponentAt(i));
        return more;
      });
      if (!more) return;
    }
  }
}

// Built from the component upwards and reversed at the end. Component 2 of the second child of the
// first root in the first scene pushes 2, -1, 1, 0, 0 and returns {0, 0, 1, -1, 2}. A component on
// that object's first child has 0 where this one has -1, so it sorts later.
std::vector<int> Object::ScenePlace(const Component& component) {
  const GameObject* go = component.gameObject();
  std::vector<int> place;
  for (std::size_t i = 0; i < go->componentCount(); ++i)
    if (go->GetComponentAt(i) == &component) place.push_back(static_cast<int>(i));
  place.push_back(-1);  // an object's components come before its children
  const Transform* t = go->transform();
  for (; t->parent(); t = t->parent()) place.push_back(t->GetSiblingIndex());
  const GameObject* root = t->gameObject();
  const auto scenes = SceneManager::AllData();
  const auto scene = std::find(scenes.begin(), scenes.end(), root->scene_);
  if (!root->scene_ || scene == scenes.end()) return {};
  place.push_back(root->scene_->roots.IndexOf(const_cast<GameObject*>(root)));
  place.push_back(static_cast<int>(scene - scenes.begin()));
  std::reverse(place.begin(), place.end());
  return place;
}

}  // namespace Engine
