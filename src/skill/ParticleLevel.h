#pragma once
// The particle quality of effects: the device tier caps the particle counts of every effect.
#include "engine/scene/Behaviour.h"

enum class DeviceLevel : int { Low = 0, Medium = 1, High = 2 };

class ParticleLevel : public Engine::Cloneable<ParticleLevel, Engine::Behaviour> {
 public:
  int MediumCount = 30;
  int LowCount = 15;

  // The particle tier of the whole game; the device tier writes it when the quality is set.
  static inline DeviceLevel deviceLevel = DeviceLevel::High;
};
