/*
 * Scales an object up after a delay and tracks a second scale beside it that is not applied here.
 * OnEnable resets timer and scales.
 */
#include "skill/ScaleByTime.h"

#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace {
const bool kRegistered = [] {
  Engine::ComponentRegistry::Register<ScaleByTime>("ScaleByTime")
      .Field("startTime", &ScaleByTime::startTime)
      .Field("speed", &ScaleByTime::speed)
      .Field("hitSpeed", &ScaleByTime::hitSpeed);
  Engine::ComponentRegistry::Register<HitDir>("HitDir");
  return true;
}();
}  // namespace

void ScaleByTime::OnEnable() {
  curTime = 0;
  curScale = 1;
  curHitScale = 1;
  transform()->set_localScale(Engine::Vector3::one);
}

void ScaleByTime::Update() {
  const float dt = Engine::Time::deltaTime;
  // A waiting update never grows: with startTime 0.5 and steps of 0.2 s, three updates wait and
  // the fourth grows.
  if (curTime < startTime) {
    curTime += dt;
    return;
  }
  curScale += speed * dt;
  curHitScale += hitSpeed * dt;
  transform()->set_localScale({curScale, curScale, curScale});
}
