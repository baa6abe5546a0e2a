/*
 * Shared groundwork for bullets drawn as a line: it validates the two ends, works out the travel
 * time and spawns a hit effect that follows its target.
 */
#include "skill/LineBullet.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/AutoRemoveEffect.h"
#include "skill/IGun.h"
#include "skill/TransformUtility.h"

namespace Vorn::Skill::Bullet {

bool LineBullet::Ends(IGun* gun, std::shared_ptr<TargetWithID>& src, std::shared_ptr<TargetWithID>& to) {
  if (gun == nullptr) return false;
  TargetList& list = gun->GetMultipleTarget();
  // Both the source (entry 0) and the first target (entry 1) are required; further targets are
  // ignored here.
  if (list.size() < 2 || !list[0] || !list[1]) return false;
  src = list[0];
  to = list[1];
  return src->target.get() != nullptr && to->target.get() != nullptr;
}

bool LineBullet::IsMuzzle(IGun* gun, const Engine::Transform* t) {
  for (const auto& muzzle : gun->GetMuzzle())
    if (muzzle.get() == t) return true;
  return false;
}

float LineBullet::TravelTime(float time, const TargetWithID& src, const TargetWithID& to, float speed) {
  // A positive time wins; otherwise a distance of 6 at speed 3 gives 2 seconds, so speed must not
  // be 0 then.
  return time > 0 ? time : Engine::Vector3::Distance(src.Position(), to.Position()) / speed;
}

Engine::GameObject* LineBullet::HitFollowing(Engine::GameObject* hit, Engine::Vector3 at, Engine::Transform* t,
                                             float height, int hitLayer) {
  Engine::GameObject* go = TransformUtility::AddHitEffect(hit, at, Engine::Quaternion::identity, hitLayer, true);
  if (go == nullptr) return nullptr;
  auto* remover = go->GetComponent<AutoRemoveEffect>();
  remover->target = t;
  // The height is kept as an offset from t, matching the lift the caller already put into the
  // spawn position.
  remover->fixPos = {0, height, 0};
  return go;
}

}  // namespace Vorn::Skill::Bullet
