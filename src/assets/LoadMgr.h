#pragma once
// The asset loader, as far as the effect manager needs it so far: taking an object back.
// Pools, catalogue loads and preloading extend this class.
namespace Engine {
class GameObject;
}

class LoadMgr {
 public:
  static LoadMgr& Ins();

  // Takes a spawned object back. Without pools yet, the object is destroyed at the end of
  // the frame; an absent or destroyed object is ignored.
  void Release(Engine::GameObject* go);
};
