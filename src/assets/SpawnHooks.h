#pragma once
// Where the spawn helpers send their spawns and removals. The hooks are declared here, with
// the pool they route to, so that the loader can install its pooled spawn without knowing the
// presentation side; the spawn helpers (`TransformUtility`) read them under their own names.
// Installers overwrite what is there; nothing here clears them. Main thread only.
#include <functional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
class GameObject;
}

struct SpawnHooks {
  SpawnHooks() = delete;

  // Spawns a copy of the template at a world pose. Empty: spawning instantiates.
  static inline std::function<Engine::GameObject*(Engine::GameObject*, Engine::Vector3, Engine::Quaternion)> loadFunc;
  // Gives a spawned object back. Empty: removal destroys.
  static inline std::function<void(Engine::GameObject*)> removeFunc;
  // True when a hit of this template may be spawned at the position. Empty: every hit may be.
  static inline std::function<bool(Engine::GameObject*, Engine::Vector3)> filterEffect;
};
