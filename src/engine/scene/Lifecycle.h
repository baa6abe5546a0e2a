#pragma once
// Runs the component steps: keeps every component's LifeState in line with its object's
// activity and its enabled flag, keeps the frame list (enabled components in the order they
// were enabled), and dispatches each step through one function that logs escaping exceptions.
// Engine-internal; components see only the virtuals in Component.h.
#include <cstddef>

#include "engine/scene/Component.h"

namespace Engine {

class Lifecycle {
 public:
  // Marks an engine operation in progress. Memory of destroyed objects is released when the
  // outermost scope ends, so code that destroyed itself can return safely.
  class Scope {
   public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

  // Brings the components of the object and everything below it in line (Awake, OnEnable,
  // OnDisable as needed), pre-order.
  static void Refresh(GameObject& root);
  static void Refresh(Component& component);

  static void RunStart();
  static void RunUpdate();
  static void RunLateUpdate();
  static void SendApplicationPause(bool paused);
  static void SendApplicationQuit();

  // Destruction in two passes over a subtree: first every disable step, then every
  // destruction step.
  static void BeginDestroy(Component& component);
  static void FinishDestroy(Component& component);

  static std::size_t EnabledCount();
  static void Clear();

 private:
  static void Invoke(Component& component, LifecycleStep step);
  static void RunFrameStep(LifecycleStep step);
  static void Enlist(Component& component);
  static void Delist(Component& component);
  static void Compact();
};

}  // namespace Engine
