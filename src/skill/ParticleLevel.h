#pragma once
// The particle quality of an effect: at the Low and Medium tiers every active particle system
// of the effect is capped at LowCount or MediumCount particles (never above what it was
// authored with); at High the "h" and "m" parts are shown and the cap is 200. The tier of the
// whole game is `deviceLevel`, which the device tier sets; each effect applies a changed tier
// the next time it is enabled (taken from its pool).
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class ParticleSystem;
}  // namespace Engine

enum class DeviceLevel : int { Low = 0, Medium = 1, High = 2 };

class ParticleLevel : public Engine::Cloneable<ParticleLevel, Engine::Behaviour> {
 public:
  // Shown at the High tier; when unset at creation, the direct children "h" and "m".
  Engine::Ref<Engine::GameObject> High;
  Engine::Ref<Engine::GameObject> Medium;
  int MediumCount = 30;
  int LowCount = 15;

  // The particle tier of the whole game.
  static inline DeviceLevel deviceLevel = DeviceLevel::High;

  // Every particle system below the component, inactive ones included, and the particle
  // count each was authored with, found at creation.
  std::vector<Engine::Ref<Engine::ParticleSystem>> particleSystems;
  std::vector<int> particlesCount;
  DeviceLevel lastLevel = DeviceLevel::High;

  // Applies the current tier (only while the game is playing).
  void SetLevel();
  // Caps every system that is active in the hierarchy at the smaller of its authored count and
  // `count`; inactive ones keep their cap.
  void SetMaxParticle(int count);
  void ResetMaxParticle();
  static void SetActive(Engine::GameObject* go, bool on);
  // The direct child of that name, or none.
  Engine::GameObject* Find(const std::string& name) const;

  void RemapReferences(const Engine::ObjectRemap& remap) override;

 protected:
  void Awake() override;
  void OnEnable() override;
};
