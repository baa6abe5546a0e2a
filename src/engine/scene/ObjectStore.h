#pragma once
// Owns every game object (and through it every component), carries out destruction, and
// keeps destroyed objects' memory until the outermost engine call returns. Engine-internal.
#include <cstddef>
#include <memory>

#include "engine/scene/GameObject.h"

namespace Engine {

class ObjectStore {
 public:
  static GameObject* Adopt(std::unique_ptr<GameObject> object);
  // Disable steps, destruction steps, then the object (and its subtree) reads as none.
  static void DestroyNow(Object& object);
  // Queued for the Destroy phase of the frame in which `delay` scaled seconds have passed.
  static void DestroyLater(Object& object, float delay);
  // The Destroy phase: carries out queued destruction that is due.
  static void ProcessDeferred();
  static void FlushGraveyard();
  // Destroys every object, scene objects and templates alike (engine reset).
  static void DestroyAll();
  static std::size_t GameObjectCount();
};

}  // namespace Engine
