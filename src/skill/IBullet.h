#pragma once
// One flying projectile, beam or lightning, as the bullet registry steps it.
namespace Engine {
class Transform;
}

namespace Vorn::Skill::Bullet {

class IBullet {
 public:
  virtual ~IBullet() = default;
  // The projectile's visible scene transform, or none.
  virtual Engine::Transform* transform() const = 0;
  virtual void set_transform(Engine::Transform* value) = 0;
  virtual void Update(float dt) = 0;
  // Releases what the projectile holds; called once after it reported finished, or at tear-down.
  virtual void Remove() = 0;
  virtual bool IsFinish() = 0;
  virtual void Init() = 0;
};

}  // namespace Vorn::Skill::Bullet
