#pragma once
// The spawn and effect helpers, as far as the effect manager and its components need them so
// far: the spawn hooks, the duplicate-hit filter hook, an effect's length and giving an object
// back.
#include <functional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
class GameObject;
}

class TransformUtility {
 public:
  // Spawns a copy of the template at a world pose; installed by the asset loader (pooled
  // spawn). Empty: spawning instantiates.
  static inline std::function<Engine::GameObject*(Engine::GameObject*, Engine::Vector3, Engine::Quaternion)> loadFunc;
  // Gives a spawned object back; installed by the asset loader (pooled removal). Empty:
  // removal destroys.
  static inline std::function<void(Engine::GameObject*)> removeFunc;
  // True when a hit of this template may be spawned at the position; installed by the effect
  // manager. Empty: every hit may be spawned.
  static inline std::function<bool(Engine::GameObject*, Engine::Vector3)> filterEffect;

  // Seconds an effect shows, from its particle systems; 0 for an object without any.
  static float GetEffectLength(Engine::GameObject* go);
  // Gives the object back to the asset loader.
  static void Remove(Engine::GameObject* go);
};
