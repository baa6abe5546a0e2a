#pragma once
// Keeps its object glued to another transform: every frame the object takes the target's
// world position and rotation; without a target it stays where it is.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

class SyncTarget : public Engine::Cloneable<SyncTarget, Engine::Behaviour> {
 public:
  Engine::Ref<Engine::Transform> target;
  void RemapReferences(const Engine::ObjectRemap& remap) override { target = remap(target); }

 protected:
  void Update() override {
    if (auto* t = target.get()) transform()->SetPositionAndRotation(t->position(), t->rotation());
  }
};
