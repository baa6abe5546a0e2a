/*
 * Spawns, removes and inspects battle objects for the presentation code. Load and Remove go
 * through the installed hooks, or straight to the engine when there are none; AddHitEffect builds
 * on Load and SetLayer. The class keeps no state beyond the references to those hooks. Missing
 * objects are handled in two ways: some helpers return null or false, while those using Require
 * throw a script null reference.
 */
#include "skill/TransformUtility.h"

#include <algorithm>
#include <cmath>

#include "core/DevicePerformanceUtil.h"
#include "core/SoundMgr.h"
#include "engine/animation/Animator.h"
#include "engine/app/Application.h"
#include "engine/js/ScriptException.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "skill/AutoRemoveEffect.h"

namespace {
// Treats a destroyed object like a null pointer, going by its handle.
bool Absent(const Engine::Object* object) { return object == nullptr || !object->handle().alive(); }

Engine::GameObject& Require(Engine::GameObject* go) {
  if (Absent(go)) throw JS::NullReferenceException();
  return *go;
}

// Looks at key values only, not at the curve between them. `start` is the floor: from 0, keys of
// -2 and -1 give 0.
float LargestKey(float start, const Engine::AnimationCurve& curve) {
  for (auto& key : curve.keys()) start = std::max(start, key.value);
  return start;
}

// The unsigned angle in degrees; a (nearly) zero vector gives 0. Taken from the cross and dot
// products in double, so that a target exactly on the edge of the view (equal sideways and
// forward distances at 90°) gives exactly half the angle and is not let in by rounding.
double Angle(Engine::Vector3 a, Engine::Vector3 b) {
  double squares = static_cast<double>(a.sqrMagnitude()) * static_cast<double>(b.sqrMagnitude());
  // Compares the product of both squared lengths, so one vanishing vector is enough to give 0.
  if (squares < 1e-30) return 0;
  double ax = a.x, ay = a.y, az = a.z, bx = b.x, by = b.y, bz = b.z;
  double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
  double dot = ax * bx + ay * by + az * bz;
  return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), dot) * 180.0 / 3.14159265358979323846;
}
}  // namespace

Engine::GameObject* TransformUtility::Load(Engine::GameObject* prefab) {
  return Load(prefab, Engine::Vector3::zero, Engine::Quaternion::identity);
}

Engine::GameObject* TransformUtility::Load(Engine::GameObject* prefab, Engine::Vector3 position,
                                           Engine::Quaternion rotation) {
  if (Absent(prefab)) return nullptr;
  if (loadFunc) return loadFunc(prefab, position, rotation);
  Engine::GameObject* go = Engine::Object::Instantiate(prefab, position, rotation);
  go->set_name(prefab->name());
  return go;
}

Engine::GameObject* TransformUtility::AddHitEffect(Engine::GameObject* hit, Engine::Vector3 position,
                                                   Engine::Quaternion rotation, int hitLayer, bool check) {
  // Asked before spawning, so a rejected effect creates nothing. Callers must expect null here as
  // well as for an absent template.
  if (check && filterEffect && !filterEffect(hit, position)) return nullptr;
  Engine::GameObject* go = Load(hit, position, rotation);
  if (Absent(go)) return nullptr;
  // A spawned object may already carry the component; looking first avoids adding a second one.
  auto* remover = go->GetComponent<AutoRemoveEffect>();
  if (!remover) remover = go->AddComponent<AutoRemoveEffect>();
  remover->EditorUpdate();
  // Layer 0 or a negative number leaves the effect on the layer it was spawned with.
  if (hitLayer >= 1) SetLayer(go, hitLayer);
  return go;
}

void TransformUtility::Remove(Engine::GameObject* go) {
  if (removeFunc) {
    // The activity test keeps an object that is already inactive from being handed to the hook.
    // With a hook installed, a null or destroyed object throws.
    if (Require(go).activeInHierarchy()) removeFunc(go);
    return;
  }
  if (Engine::Application::isPlaying()) Engine::Object::Destroy(go);
  else Engine::Object::DestroyImmediate(go);
}

void TransformUtility::SetLayer(Engine::GameObject* go, int layer) {
  auto& root = Require(go);
  if (root.layer() == layer) return;
  root.set_layer(layer);
  // The objects are collected first and changed afterwards, so no layer changes during the walk.
  std::vector<Engine::GameObject*> subtree;
  root.VisitSubtree(false, [&](const Engine::GameObject& o) {
    subtree.push_back(const_cast<Engine::GameObject*>(&o));
    return true;
  });
  for (auto* o : subtree) o->set_layer(layer);
}

void TransformUtility::SetLayer(Engine::GameObject* go, Vorn::Skill::EffectLayer layer) {
  SetLayer(go, layer == Vorn::Skill::EffectLayer::Bullet ? Engine::LayerMask::NameToLayer("Bullet") : 0);
}

void TransformUtility::ResetTrail(Engine::GameObject* go, bool ret) {
  bool on = ret && static_cast<int>(DevicePerformanceUtil::curLevel) > 0;
  for (auto* trail : Require(go).GetComponentsInChildren<Engine::TrailRenderer>(true)) {
    // Clearing drops the points recorded so far; otherwise a reused object could draw a streak
    // from its old place to the new one.
    trail->set_enabled(on);
    trail->Clear();
  }
}

bool TransformUtility::WithinSight(Engine::Vector3 forward, Engine::Vector3 position, float fieldOfViewAngle,
                                   Engine::Vector3 targetPos) {
  Engine::Vector3 d = (targetPos - position).normalized();
  // Flattening after normalising shortens the vector but keeps its ground direction, which is all
  // the angle depends on. A target at the same spot or straight above gives angle 0 and counts as
  // seen for any positive field of view.
  d.y = 0;
  Engine::Vector3 f(forward.x, 0, forward.z);
  // Strictly less: with a field of view of 60, a target at 29 degrees is seen and one at exactly
  // 30 is not.
  return Angle(d, f) < static_cast<double>(fieldOfViewAngle) * 0.5;
}

Engine::Audio::EventInstance TransformUtility::PlaySound(const Engine::Audio::EventReference& eventRef,
                                                         Engine::GameObject* go) {
  // Tested before the owner, so a null event with a missing owner returns quietly. The path
  // overload has no such exit and requires the owner every time.
  if (eventRef.IsNull()) return {};
  SoundMgr::Ins().PlaySound(eventRef, Require(go).GetInstanceID());
  return {};
}

Engine::Audio::EventInstance TransformUtility::PlaySound(const std::string& path, Engine::GameObject* go) {
  SoundMgr::Ins().PlaySound(std::optional<std::string>(path), Require(go).GetInstanceID());
  return {};
}

void TransformUtility::PlayOneShot(const std::string& path, Engine::Vector3 pos) {
  SoundMgr::Ins().PlayOneShot(std::optional<std::string>(path), pos);
}

void TransformUtility::PlayOneShot(const Engine::Audio::EventReference& eventRef, Engine::Vector3 pos) {
  SoundMgr::Ins().PlayOneShot(eventRef, pos);
}

float TransformUtility::GetConstantMax(const Engine::MinMaxCurve& value) {
  using Mode = Engine::ParticleSystemCurveMode;
  switch (value.mode) {
    case Mode::Constant:
      return value.constant;
    case Mode::TwoConstants:
      return std::max(value.constantMin, value.constantMax);
    case Mode::Curve:
      return LargestKey(0, value.curve);
    case Mode::TwoCurves:
      // Both curves are searched, since the lower one may still hold the largest key.
      return LargestKey(LargestKey(0, value.curveMax()), value.curveMin);
  }
  return 0;
}

float TransformUtility::GetEffectLength(Engine::GameObject* go, std::vector<Engine::ParticleSystem*>& effects) {
  effects = Require(go).GetComponentsInChildren<Engine::ParticleSystem>(false);
  float length = 0;
  for (auto* ps : effects) {
    const auto& main = ps->main();
    const auto& emission = ps->emission();
    // With delay 0.5, lifetime 1, a last burst at 0.2 and duration 2, bursts give 1.7 seconds; a
    // non-zero rate gives 3.5, as a particle may still be born at the end of the duration. The
    // longest result over all systems wins.
    float delayAndLife = GetConstantMax(main.startDelay) + GetConstantMax(main.startLifetime);
    if (emission.enabled) {
      float latest = 0;
      for (auto& burst : emission.bursts) latest = std::max(latest, burst.time);
      float e = latest != 0 ? latest + delayAndLife : delayAndLife;
      length = std::max(length, e);
    }
    if (GetConstantMax(emission.rateOverTime) != 0) length = std::max(length, delayAndLife + main.duration);
  }
  // Also the result for an object without particle systems.
  return std::max(length, 0.1f);
}

float TransformUtility::GetEffectLength(Engine::GameObject* go) {
  std::vector<Engine::ParticleSystem*> effects;
  return GetEffectLength(go, effects);
}

bool TransformUtility::HasParameter(const Engine::Animator* animator, const std::string& name) {
  if (Absent(animator) || !animator->hasController()) return false;
  for (const auto& parameter : animator->parameters())
    if (parameter.name == name) return true;
  return false;
}
