#pragma once
// The base of everything the engine hands out by identity: game objects, components, and
// assets that other parts of the engine define.
//
// Identity and life
//   * GetInstanceID(): an int32 that is unique for the whole run and never changes while the
//     object lives (pooling an object does not change it).
//   * handle(): a (slot, generation) pair. handle().alive() is the cheap "still exists" test:
//     once the object is destroyed the slot's generation moves on, so every handle and every
//     Ref<T> to it reads as none, even if the memory has been reused. Keep a handle or a Ref
//     across frames; never keep a raw pointer.
//
// Ownership
//   The engine owns game objects and their components. A raw pointer is valid until the
//   object is destroyed: Destroy() takes effect in the Destroy phase at the end of the frame
//   (the object stays alive and usable until then), DestroyImmediate() at once. After either,
//   the memory is still there until the outermost engine call on the stack returns (the end
//   of the frame step, or the DestroyImmediate/LoadScene call made from outside a frame), so
//   a component may destroy itself and return safely.
//
// Threads: game objects, components, scenes and routines belong to the main thread; other
// threads hand work back through the main-thread task queue.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Quaternion.h"

namespace Engine {

class Object;
class Component;
class GameObject;
class Transform;

struct ObjectHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0: never referred to an object

  // The object while it lives, otherwise nullptr.
  Object* get() const;
  bool alive() const { return get() != nullptr; }
  friend bool operator==(ObjectHandle a, ObjectHandle b) {
    return a.slot == b.slot && a.generation == b.generation;
  }
};

class Object {
 public:
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  std::int32_t GetInstanceID() const { return instanceId_; }
  ObjectHandle handle() const { return handle_; }
  // Components answer with their game object's name.
  virtual const std::string& name() const { return name_; }
  virtual void set_name(std::string name) { name_ = std::move(name); }

  // Copies a game object with its whole subtree and every component, or the game object of a
  // component (returning the copy of that component). The copy's name is the original's name
  // plus " (Clone)". Without a parent the copy is a root of the active scene.
  template <class T>
  static T* Instantiate(const T* original) {
    return static_cast<T*>(InstantiateObject(original, {}));
  }
  // Under `parent`; with instantiateInWorldSpace the world pose is kept, otherwise the local one.
  template <class T>
  static T* Instantiate(const T* original, Transform* parent, bool instantiateInWorldSpace = false) {
    InstantiatePlacement p;
    p.parent = parent;
    p.worldPositionStays = instantiateInWorldSpace;
    return static_cast<T*>(InstantiateObject(original, p));
  }
  // At a world position and rotation, optionally under a parent.
  template <class T>
  static T* Instantiate(const T* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr) {
    InstantiatePlacement p;
    p.parent = parent;
    p.worldPositionStays = true;
    p.hasPose = true;
    p.position = position;
    p.rotation = rotation;
    return static_cast<T*>(InstantiateObject(original, p));
  }

  // Destroys in the Destroy phase of the frame in which `delay` scaled seconds have passed
  // (0: this frame). Null and already destroyed objects are ignored. A game object takes its
  // subtree with it; a component is removed from its object (the transform cannot be).
  static void Destroy(Object* object, float delay = 0.0f);
  // Destroys now: disable steps, then destruction steps, and the object reads as none.
  static void DestroyImmediate(Object* object);
  // Moves the object's root into the scene that survives scene loads.
  static void DontDestroyOnLoad(Object* object);

  // Every live game object (T = GameObject) or component of type T in the loaded scenes and
  // the survive-scene-loads scene, scenes in load order and each scene's roots depth-first
  // pre-order. Inactive objects are included on request. Object templates are not scene
  // objects and are never found.
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    VisitSceneObjects(includeInactive, [&](Object* o) {
      if (auto* t = dynamic_cast<T*>(o)) found.push_back(t);
      return true;
    });
    return found;
  }
  // Where a component comes in that visit: its scene, its root among the scene's roots, the
  // sibling places down to its object, then -1 and its place among the object's components
  // (which come before the object's children). Places compare as the visit goes; a component
  // in no scene (on a template) has an empty place.
  static std::vector<int> ScenePlace(const Component& component);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    VisitSceneObjects(includeInactive, [&](Object* o) {
      found = dynamic_cast<T*>(o);
      return found == nullptr;
    });
    return found;
  }

 protected:
  Object();
  explicit Object(std::string name);
  // A copy is a new object: new instance id and handle, same name.
  Object(const Object& other);

 private:
  struct InstantiatePlacement {
    Transform* parent = nullptr;
    bool worldPositionStays = false;
    bool hasPose = false;
    Vector3 position;
    Quaternion rotation;
  };
  static Object* InstantiateObject(const Object* original, const InstantiatePlacement& placement);
  // Calls `visit` for every game object and its components; stops when it returns false.
  static void VisitSceneObjects(bool includeInactive, const std::function<bool(Object*)>& visit);

  friend class ObjectTable;
  std::string name_;
  std::int32_t instanceId_;
  ObjectHandle handle_;
};

}  // namespace Engine
