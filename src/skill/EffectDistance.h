#pragma once
// Lets a particle system along a line live exactly as long as its particles need to travel the
// line's length at `speed` units a second (its FxBeam tells it the length).
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class ParticleSystem;
}

class EffectDistance : public Engine::Cloneable<EffectDistance, Engine::Behaviour> {
 public:
  // The start lifetime becomes the constant len / speed; nothing without a particle system.
  void OnDistance(float len);

  Engine::Ref<Engine::ParticleSystem> target;
  float speed = 16;
  // In descriptions the particle system is a path below the object ("" for the object itself).
  std::string targetPath;

  void RemapReferences(const Engine::ObjectRemap& remap) override;

 protected:
  void Awake() override;
};
