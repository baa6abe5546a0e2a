#pragma once
// The projectile kinds the firing component can build, one builder per BulletType. The kinds
// register their builders from their own source files; the factory builds nothing for a type
// that has none.
#include <functional>
#include <memory>

#include "engine/math/Vector3.h"
#include "skill/IBullet.h"
#include "skill/SkillEnums.h"

namespace Engine {
class Transform;
}

class Attachable;

namespace Vorn::Skill {

class BulletAsset;

// What the factory hands a kind's builder.
struct BulletBuild {
  Attachable& owner;
  // The muzzle fired from (the unit's own transform for one-by-one fire without muzzles).
  Engine::Transform* muzzle = nullptr;
  BulletAsset& asset;
  // The target to follow, or none.
  Engine::Transform* target = nullptr;
  Engine::Vector3 targetPos;
  // In 1/10000 units per second: the asset's, the unit's or the one a flight time asks for.
  int speed = 0;
  // The target's extent: (width, height, depth).
  Engine::Vector3 size;
  // The firing direction; for Bomb the direction from the muzzle to the aim position.
  Engine::Vector3 forward;
  // The flight time, 0 for none; for Bomb the flight time worked out from the speed when none
  // was given, for RayLight always 0.
  float time = 0;
};

class BulletKinds {
 public:
  using Builder = std::function<std::shared_ptr<Bullet::IBullet>(const BulletBuild&)>;

  BulletKinds() = delete;
  // Registering a kind again replaces its builder; an empty builder takes it away.
  static void Register(BulletType type, Builder builder);
  // The kind's builder, or nullptr for a type without one.
  static const Builder* Find(BulletType type);
};

}  // namespace Vorn::Skill
