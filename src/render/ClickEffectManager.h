#pragma once
// Shows a small animated marker where a touch is lifted: every frame, one marker for each
// touch that ended in that frame, on top of the interface, at the pointer's position (all
// markers of a frame at that one point). A marker plays its transition "t0" and then waits,
// hidden, in the pool for the next touch.
#include <memory>

#include "render/ClickEffectObjectPool.h"
#include "engine/scene/Behaviour.h"

class ClickEffectManager : public Engine::Cloneable<ClickEffectManager, Engine::Behaviour> {
 public:
  ClickEffectManager() : objectPool(std::make_shared<ClickEffectObjectPool>()) {}
  ClickEffectManager(const ClickEffectManager&) : ClickEffectManager() {}

  static constexpr float kMarkerScale = 0.8f;

  std::shared_ptr<ClickEffectObjectPool> objectPool;

  // One marker at the pointer.
  void Play();

 protected:
  void Update() override;
};
