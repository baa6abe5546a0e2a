#pragma once
// A ray whose head travels from the source to the target at the skill's speed; on arrival it
// places the hit effect (following the target at half its height) and its tail retracts into
// the target within 0.2 s. The ray light owns its lines. A target that leaves while the ray is
// in flight gets no hit; the ray heads for where the target entry now is and retracts as usual.
#include <memory>
#include <optional>
#include <vector>

#include "skill/LineBullet.h"

namespace Vorn::Skill::Bullet {

// One ray in flight.
class LightningArg {
 public:
  std::shared_ptr<TargetWithID> form;
  std::shared_ptr<TargetWithID> to;
  Engine::Vector3 toPos;
  Engine::Vector3 formPos;
  Engine::Ref<FxBeam> fxBeam;
};

// One retracting tail.
class RemoveLightning {
 public:
  RemoveLightning(FxBeam* line, float v, float hideSpeed) : time(v), fx(line), duration(v), speed(hideSpeed) {}

  float time;
  Engine::Ref<FxBeam> fx;
  float duration;
  float speed;
};

class RayLight : public LineBullet {
 public:
  RayLight(IGun* gun, BulletAsset* asset, float speed, Engine::Vector3 size, float time);
  ~RayLight() override;

  void Update(float dt) override;
  void Remove() override;

  bool InFlight() const { return cur.has_value(); }
  std::size_t Tails() const { return toRemove.size(); }
  FxBeam* Ray() const;

 private:
  void LoadRay(const std::shared_ptr<TargetWithID>& src, const std::shared_ptr<TargetWithID>& to);
  void OnRemove();
  Engine::Vector3 toPos() const;
  Engine::Vector3 formPos() const;
  // False once the tail has reached the head and its line is gone.
  bool Retract(RemoveLightning& tail, float dt);
  void AddHit(Engine::Transform* t);

  Engine::Ref<Engine::GameObject> hit;
  int hitLayer = 0;
  int layer = 0;
  Engine::Vector3 size;
  TargetList* targets = nullptr;
  float time = 0;
  float flyTime = 0;
  float speed = 0;
  Engine::Ref<Engine::GameObject> bullet;
  std::optional<LightningArg> cur;
  std::vector<RemoveLightning> toRemove;
  bool noTarget = false;
  Engine::Ref<Engine::Transform> watched_;
  std::shared_ptr<const void> alive_ = std::make_shared<int>(0);
};

}  // namespace Vorn::Skill::Bullet
