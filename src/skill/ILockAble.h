#pragma once
// A projectile that can mark its target while it flies, and show an effect where it lands
// when it has no target.
namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Vorn::Skill {

class ILockAble {
 public:
  virtual ~ILockAble() = default;
  // Places an instance of the marker template at the target, scaled like it, until the hit.
  virtual void SetLock(Engine::Transform* target, Engine::GameObject* lockEffect) = 0;
  // The template played at the aim position when the projectile arrives without a target.
  virtual void SetEmptyEffect(Engine::GameObject* effect) = 0;
};

}  // namespace Vorn::Skill
