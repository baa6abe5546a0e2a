#pragma once
// Lets a projectile grow while it flies: after `startTime` seconds its uniform scale grows by
// `speed` a second, and the scale its hit effect will receive (`curHitScale`) by `hitSpeed`.
// Every time it is enabled (taken from its pool) it starts again from scale 1.
#include "engine/scene/Behaviour.h"

class ScaleByTime : public Engine::Cloneable<ScaleByTime, Engine::Behaviour> {
 public:
  float startTime = 0.5f;
  float speed = 1;
  float hitSpeed = 1;
  float curTime = 0;
  float curScale = 1;
  float curHitScale = 1;

 protected:
  void OnEnable() override;
  void Update() override;
};

// The marker on a hit template that turns a bomb's hit effect along the bomb's direction.
class HitDir : public Engine::Cloneable<HitDir, Engine::Behaviour> {};
