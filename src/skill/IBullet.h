#pragma once
// One flying projectile, beam or lightning, as the bullet registry steps it.
#include "engine/audio/Studio.h"

namespace Engine {
class Transform;
}

namespace Vorn::Skill::Bullet {

class IBullet {
 public:
  virtual ~IBullet() = default;
  // The projectile's visible scene transform (a beam's: its visual's), or none.
  virtual Engine::Transform* transform() const = 0;
  virtual void set_transform(Engine::Transform* value) = 0;
  // The sound played with the hit effect; the firing unit sets it when it may play sounds.
  virtual Engine::Audio::EventReference eventName() const = 0;
  virtual void set_eventName(const Engine::Audio::EventReference& value) = 0;
  // Advances the projectile; the registry calls it once per frame while it is not finished.
  virtual void Update(float dt) = 0;
  // Releases what the projectile holds; called once after it reported finished, or at tear-down.
  virtual void Remove() = 0;
  // True once the projectile is done (arrived, or failed to start).
  virtual bool IsFinish() = 0;
  // Called once by the firing unit right after it offered the projectile to the registry.
  virtual void Init() = 0;
};

}  // namespace Vorn::Skill::Bullet
