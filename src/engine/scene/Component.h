#pragma once
// A piece of behaviour or data attached to a game object.
//
// The engine's steps, all in one place (LifecycleStep), each with its virtual below:
//   Awake      once, when the component first exists on an object that is active in the
//              hierarchy (inside AddComponent / Instantiate / SetActive(true) / scene load).
//   OnEnable   each time it becomes enabled and active in the hierarchy; right after Awake.
//   Start      once, in the Start phase of the first frame that begins with it enabled.
//   Update     every frame, from the frame after it was enabled, in the order of enabling.
//   LateUpdate every frame after all Updates (and the engine services between them).
//   OnDisable  each time it stops being enabled and active: disabled, object deactivated
//              (a pool giving it back), or about to be destroyed.
//   OnDestroy  once, when destroyed, if Awake ran.
// plus OnApplicationPause(bool) and OnApplicationQuit, sent to every enabled component.
// An exception escaping a step is written to the engine log; the frame goes on.
//
// Messages by name: SendMessage / BroadcastMessage call OnMessage(name, argument) on each
// component; override it and return true for the names you handle ("OnSpawned", ...).
//
// Copying: Instantiate copies every component with CloneComponent(). Derive from
// Cloneable<YourType> (or Cloneable<YourType, SomeBase>) to get it from your copy constructor.
// References to objects inside the copied tree can be pointed at the copies in
// RemapReferences.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace Engine {

class GameObject;
class Transform;
class Lifecycle;

enum class LifecycleStep {
  Awake,
  OnEnable,
  Start,
  Update,
  LateUpdate,
  OnDisable,
  OnDestroy,
  ApplicationPause,
  ApplicationResume,
  ApplicationQuit,
};

// Maps objects of an instantiated template to their copies.
class ObjectRemap {
 public:
  // The copy of `original` when it was part of the copied tree, otherwise `original` itself.
  template <class T>
  T* operator()(T* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? original : static_cast<T*>(it->second);
  }
  template <class T>
  Ref<T> operator()(const Ref<T>& original) const {
    return Ref<T>((*this)(original.get()));
  }
  void Add(const Object* original, Object* copy) { map_[original] = copy; }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  // Throws NullReferenceError for a component that stands on no object.
  Transform* transform() const;
  const std::string& name() const override;
  void set_name(std::string name) override;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  // True while enabled and active in the hierarchy (OnEnable ran, OnDisable did not yet).
  bool isActiveAndEnabled() const { return life_.enabledInWorld; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  bool SendMessage(std::string_view message, const std::any& argument = {});
  bool BroadcastMessage(std::string_view message, const std::any& argument = {});
  // Handles a named message; return true when it was understood.
  virtual bool OnMessage(std::string_view message, const std::any& argument);

  // Routines owned by this component (see engine/routine/Routine.h); a component that stands
  // on no object can run none (NullReferenceError).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // A fresh copy with the same field values, not attached to any object.
  virtual std::unique_ptr<Component> CloneComponent() const = 0;
  virtual void RemapReferences(const ObjectRemap& remap);

 protected:
  Component() = default;
  // Copies fields only; the copy is not attached and has run no step.
  Component(const Component& other);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}

  // Whether the component wants to be enabled (Behaviour's `enabled`; always for others).
  bool enabledSelf() const { return enabled_; }
  void SetEnabledSelf(bool enabled);
  // Components that take no part in frames (the transform) are never put in the frame lists.
  virtual bool takesPartInFrames() const { return true; }

 private:
  friend class Lifecycle;
  friend class GameObject;
  friend class ObjectStore;
  friend class SceneDescription;
  // Where the component is in its life; only Lifecycle changes it.
  struct LifeState {
    bool awoken = false;
    bool started = false;
    bool enabledInWorld = false;
    bool destroying = false;
    int frameSlot = -1;  // index in the frame list while enabled in the world
  };
  // The object, or NullReferenceError when there is none.
  GameObject& Owner() const;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  LifeState life_;
};

// Gives a component type its copy: class Spinner : public Engine::Cloneable<Spinner> { ... };
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> CloneComponent() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace Engine

// Game objects come with every component; the lookups above are defined there.
#include "engine/scene/GameObject.h"
