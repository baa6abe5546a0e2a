#pragma once
// A continuous beam from the source to the target. Every attack on the same pair refreshes and
// widens the line already there; a source turning to a new target bends its line over; a new
// line lives 2 seconds after its last refresh (in BeamMgr). It places a hit marker on the
// target that follows it for at most 2.1 s, and the line goes at once, with the marker, when
// the source unit or the target leaves. Finished at its first update.
#include "skill/LineBullet.h"

namespace Vorn::Skill::Bullet {

class Beam : public LineBullet {
 public:
  // `speed` in 1/10000 units per second; `size` the target's extent.
  Beam(IGun* gun, BulletAsset* asset, float speed, Engine::Vector3 size, float time);

  void Update(float dt) override;
  void Remove() override {}

  FxBeam* Line() const { return line_.get(); }
  Engine::GameObject* HitObject() const { return hitObject.get(); }

 private:
  float crude = 0;
  int layer = 0;
  float time = 0;
  float flyTime = 0;
  float speed = 0;
  Engine::Ref<Engine::GameObject> bullet;
  BulletAsset* asset = nullptr;
  Engine::Ref<Engine::Transform> target;
  Engine::Ref<Engine::GameObject> hitObject;
  Engine::Ref<FxBeam> line_;
};

}  // namespace Vorn::Skill::Bullet
