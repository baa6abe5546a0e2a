/*
 * Owns the game objects and takes them through destruction in stages. DestroyNow runs the
 * lifecycle steps, releases the handles in ObjectTable and moves the memory to the graveyard,
 * where it stays until FlushGraveyard. DestroyLater just queues a handle, which ProcessDeferred
 * later passes to DestroyNow. The steps can call back into this code, so loops that run them work
 * on copied lists of handles or Refs.
 */
#include "engine/scene/ObjectStore.h"

#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/ObjectTable.h"
#include "engine/scene/SceneManager.h"

namespace Engine {
namespace {
// Holds a handle and not a pointer, so an object that is destroyed before its time comes is
// skipped.
struct Pending {
  ObjectHandle handle;
  double due;
};
// Each object's storeIndex_ equals its position in objects; code that moves an entry must update
// it.
struct Store {
  std::vector<std::unique_ptr<GameObject>> objects;
  std::vector<std::unique_ptr<Object>> graveyard;
  std::vector<Pending> pending;
};
Store& S() {
  // Never destroyed: objects alive at exit must not outlive the engine state they use.
  static Store& instance = *new Store;
  return instance;
}

std::vector<GameObject*> Subtree(GameObject& root) {
  std::vector<GameObject*> out;
  root.VisitSubtree(true, [&](const GameObject& go) {
    out.push_back(const_cast<GameObject*>(&go));
    return true;
  });
  return out;
}

template <class F>
void ForEachComponent(GameObject& go, F&& f) {
  // Refs are collected first because f may add or remove components, which would upset iteration
  // over the live list.
  std::vector<Ref<Component>> components;
  for (std::size_t i = 0; i < go.componentCount(); ++i) components.emplace_back(go.GetComponentAt(i));
  for (auto& ref : components)
    if (Component* c = ref.get()) f(*c);
}
}  // namespace

GameObject* ObjectStore::Adopt(std::unique_ptr<GameObject> object) {
  auto& s = S();
  object->storeIndex_ = s.objects.size();
  s.objects.push_back(std::move(object));
  return s.objects.back().get();
}

void ObjectStore::DestroyNow(Object& object) {
  Lifecycle::Scope scope;
  auto& s = S();
  if (auto* component = dynamic_cast<Component*>(&object)) {
    if (dynamic_cast<Transform*>(component)) {
      Log::Error("The transform of '" + component->name() +
                 "' cannot be destroyed; destroy the game object instead");
      return;
    }
    if (component->life_.destroying) return;
    Lifecycle::BeginDestroy(*component);
    Lifecycle::FinishDestroy(*component);
    GameObject* owner = component->gameObject_;
    // The owner's own DestroyNow call is still working on its component list, so the entry is left
    // for that call to release.
    if (owner->destroying_) return;  // it goes with its object
    auto& list = owner->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->get() != component) continue;
      ObjectTable::Release(*component);
      s.graveyard.push_back(std::move(*it));
      list.erase(it);
      break;
    }
    return;
  }
  auto* root = dynamic_cast<GameObject*>(&object);
  if (!root) {
    // Assets defined elsewhere: they read as none from now on; their owner frees them.
    ObjectTable::Release(object);
    return;
  }
  if (root->destroying_) return;
  // Steps may attach new objects under the dying tree; those get their steps in another round.
  for (int round = 0; round < 8; ++round) {
    std::vector<Ref<GameObject>> fresh;
    for (GameObject* go : Subtree(*root))
      if (!go->destroying_) fresh.emplace_back(go);
    if (fresh.empty()) break;
    // The whole batch is marked before a step runs, so a nested DestroyNow on one of these objects
    // returns at once.
    for (auto& ref : fresh) ref->destroying_ = true;
    // Two passes: with parent A and child B, BeginDestroy runs for the components of A and B
    // before FinishDestroy runs for those of A.
    for (auto& ref : fresh)
      if (GameObject* go = ref.get()) ForEachComponent(*go, [](Component& c) { Lifecycle::BeginDestroy(c); });
    for (auto& ref : fresh)
      if (GameObject* go = ref.get()) ForEachComponent(*go, [](Component& c) { Lifecycle::FinishDestroy(c); });
  }
  // Comes after the steps, so they still find the tree in its place.
  root->transform_->Unlink();
  for (GameObject* go : Subtree(*root)) {
    for (auto& c : go->components_) ObjectTable::Release(*c);
    ObjectTable::Release(*go);
    std::size_t index = go->storeIndex_;
    s.graveyard.push_back(std::move(s.objects[index]));
    // Removes by swapping with the last entry. Removing index 1 of 5 moves entry 4 into place 1,
    // sets its storeIndex_ to 1 and shrinks the list to 4.
    if (index + 1 != s.objects.size()) {
      s.objects[index] = std::move(s.objects.back());
      s.objects[index]->storeIndex_ = index;
    }
    s.objects.pop_back();
  }
}

void ObjectStore::DestroyLater(Object& object, float delay) {
  // A negative delay counts as 0. At time 10 a delay of 2.5 gives a due time of 12.5.
  S().pending.push_back({object.handle(), Time::time + (delay > 0 ? delay : 0.0f)});
}

void ObjectStore::ProcessDeferred() {
  Lifecycle::Scope scope;
  auto& s = S();
  // Destruction steps may queue more destruction for this frame; carry that out too.
  for (int round = 0; round < 8 && !s.pending.empty(); ++round) {
    std::vector<ObjectHandle> due;
    // Due entries leave the queue before anything is destroyed, since destruction steps may append
    // to it.
    std::erase_if(s.pending, [&](const Pending& p) {
      if (p.due > Time::time + 1e-5) return false;
      due.push_back(p.handle);
      return true;
    });
    if (due.empty()) break;
    for (ObjectHandle h : due)
      if (Object* o = h.get()) DestroyNow(*o);
  }
}

void ObjectStore::FlushGraveyard() {
  auto& s = S();
  while (!s.graveyard.empty()) {
    // The list is moved out first, so a destructor that buries more objects appends to a separate
    // list, which the loop picks up next.
    auto dead = std::move(s.graveyard);
    s.graveyard.clear();
    dead.clear();  // destructors may, in theory, destroy more
  }
}

void ObjectStore::DestroyAll() {
  Lifecycle::Scope scope;
  auto& s = S();
  while (!s.objects.empty()) {
    GameObject* root = s.objects.back()->transform()->root()->gameObject();
    // DestroyNow would return at once for this root and leave the store unchanged, so without the
    // break the loop would not end.
    if (root->destroying_) break;  // called from inside a destruction step
    DestroyNow(*root);
  }
  s.pending.clear();
}

std::size_t ObjectStore::GameObjectCount() { return S().objects.size(); }

}  // namespace Engine
