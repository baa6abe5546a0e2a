#pragma once
// A short flash from the source to the target: its line lives the asset's randomX seconds (0.2
// when that is 0) in BeamMgr, reusing a line already drawn between the pair either way round;
// the hit effect is spawned on the target at the first update, following it. A target that
// leaves keeps the flash at its last end point until the flash ends.
#include "skill/LineBullet.h"

namespace Vorn::Skill::Bullet {

class Lightning : public LineBullet {
 public:
  Lightning(IGun* gun, BulletAsset* asset, float speed, Engine::Vector3 size, float time);

  void Update(float dt) override;
  // The flash belongs to the registry and ends there.
  void Remove() override;

 private:
  void AddHit(Engine::Transform* t);

  Engine::Ref<Engine::GameObject> hit;
  int layer = 0;
  Engine::Vector3 size;
  int hitLayer = 0;
  TargetList* targets = nullptr;
  float time = 0;
  float flyTime = 0;
  float speed = 0;
  Engine::Ref<Engine::GameObject> bullet;
  Engine::Ref<FxBeam> fxBeam;
  Engine::Ref<Engine::Transform> target;
};

}  // namespace Vorn::Skill::Bullet
