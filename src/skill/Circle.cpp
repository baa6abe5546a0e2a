/*
 * Picks the flight once, in Init: steering when the target is ahead, otherwise two control points
 * for the curve that CurveBullet::Update flies. The kind registers itself during static
 * initialisation.
 */
#include "skill/Circle.h"

#include "engine/random/Random.h"
#include "engine/scene/Transform.h"
#include "skill/BulletRegistration.h"
#include "skill/TransformUtility.h"

namespace Vorn::Skill::Bullet {

using Engine::Quaternion;
using Engine::Vector3;

void Circle::Init() {
  if (!HasObject()) return;
  Engine::Transform& self = Self();
  const Vector3 position = self.position();
  if (TransformUtility::WithinSight(self.forward(), position, 180, targetPos)) {
    isMoveToTarget = true;
    return;
  }
  const float turn = Engine::Random::Range(0.0f, 1.0f) < 0.5f ? 90.0f : -90.0f;
  const Vector3 side = Quaternion::AngleAxis(turn, Vector3::up) * self.forward();
  // From the origin facing +z with a turn of 90, pos0 is (0, 0, 1.5) and pos1 is (6, 0, 0).
  pos0 = position + self.forward().normalized() * 1.5f;
  pos1 = position + side.normalized() * 6.0f;
}

namespace {
const bool kRegistered = RegisterTimedKind<Circle>(BulletType::Circle);
}

}  // namespace Vorn::Skill::Bullet
