/*
 * Runs an effect's lifetime down from its length at the rate Speed and ends the effect at zero,
 * until then placing it at an active target's position plus an offset.
 */
#include "skill/AutoRemoveEffect.h"

#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/TransformUtility.h"

void AutoRemoveEffect::Start() {
  if (length <= 0) length = TransformUtility::GetEffectLength(gameObject(), effects);
  time = length;
}

// Refills the countdown on each enabling, so an effect used again runs its full length.
void AutoRemoveEffect::OnEnable() { time = length; }

void AutoRemoveEffect::OnDisable() { target = nullptr; }

void AutoRemoveEffect::Update() {
  // Speed scales the lifetime: with length 3 and Speed 2 the effect ends after 1.5 seconds.
  time -= Engine::Time::deltaTime * Speed;
  if (time <= 0) {
    if (autoDestroy) Engine::Object::Destroy(gameObject());
    else TransformUtility::Remove(gameObject());
    return;
  }
  Engine::Transform* followed = target.get();
  if (followed && followed->gameObject()->activeInHierarchy()) transform()->set_position(followed->position() + fixPos);
}

namespace {
// Effect templates may carry the component with its length preset; the target is a run-time
// value that spawners set.
[[maybe_unused]] const bool kAutoRemoveEffectRegistered = [] {
  Engine::ComponentRegistry::Register<AutoRemoveEffect>("AutoRemoveEffect")
      .Field("length", &AutoRemoveEffect::length)
      .Field("fixPos", &AutoRemoveEffect::fixPos)
      .Field("autoDestroy", &AutoRemoveEffect::autoDestroy)
      .Field("Speed", &AutoRemoveEffect::Speed);
  return true;
}();
}  // namespace
