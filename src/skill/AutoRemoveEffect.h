#pragma once
// Ends a spawned effect once its length has run out, giving it back to its pool (or destroying
// it), and optionally makes it follow a target with an offset. Whoever spawns the effect may
// preset the fields right after spawning; the length is measured from the effect's particle
// systems when it starts unless it was preset.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class ParticleSystem;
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
  // The rate at which `time` runs.
  float Speed = 1;

  void EditorUpdate() {}

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The particle systems found while measuring the length.
  std::vector<Engine::ParticleSystem*> effects;
};
