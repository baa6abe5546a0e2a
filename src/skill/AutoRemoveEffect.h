#pragma once
// Removes an effect object once its length has run out, optionally following a target.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Transform;
}

class AutoRemoveEffect : public Engine::Cloneable<AutoRemoveEffect, Engine::Behaviour> {
 public:
  float time = 0;
  // 0 or less: measured from the effect's particle systems when the component starts.
  float length = 0;
  Engine::Ref<Engine::Transform> target;
  Engine::Vector3 fixPos;
  bool autoDestroy = false;
  float Speed = 1;

  void EditorUpdate() {}

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};
