#pragma once
// The bullet registry: steps every flying projectile once per frame from the update hub and
// drops the ones that report finished.
#include <memory>
#include <vector>

#include "skill/IBullet.h"

namespace Engine {
class GameObject;
}

class BulletMgr : public std::enable_shared_from_this<BulletMgr> {
 public:
  // Subscribes its per-frame step to the game manager's update hub.
  BulletMgr();

  // The registry, made on first use and again after Destroy.
  static BulletMgr& Ins();

  void AddBullet(std::shared_ptr<Vorn::Skill::Bullet::IBullet> bullet);
  void Update(float dt);
  // Takes the first projectile showing `go` out of the list without calling its Remove.
  void Remove(Engine::GameObject* go);
  // Removes every projectile and forgets the instance.
  void Destroy();

  std::vector<std::shared_ptr<Vorn::Skill::Bullet::IBullet>> flyBullets;

 private:
  // Keeps the subscribed handler from reaching a registry that is gone.
  std::shared_ptr<const void> alive_ = std::make_shared<int>(0);
};
