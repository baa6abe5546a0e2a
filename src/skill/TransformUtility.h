#pragma once
// The helpers through which the battle presentation spawns and removes its objects and hit
// effects, puts objects on layers, resets trails, measures how long a particle effect lasts
// and starts sounds that belong to an object.
//
// Three hooks (SpawnHooks) let other parts put spawning and removal through their machinery.
// Without hooks objects are instantiated and destroyed directly. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "assets/SpawnHooks.h"
#include "engine/audio/Studio.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "skill/SkillEnums.h"

namespace Engine {
class Animator;
class AssetReference;
class GameObject;
class ParticleSystem;
struct MinMaxCurve;
}  // namespace Engine

class TransformUtility {
 public:
  TransformUtility() = delete;

  // The spawn hooks (see SpawnHooks): the asset loader installs its pooled spawn and removal,
  // the effect manager its filter against duplicate hit effects.
  static inline auto& loadFunc = SpawnHooks::loadFunc;
  static inline auto& removeFunc = SpawnHooks::removeFunc;
  static inline auto& filterEffect = SpawnHooks::filterEffect;

  // None for an absent or destroyed template. With `loadFunc` its result as it is; otherwise
  // a copy named exactly as the template, at the pose.
  static Engine::GameObject* Load(Engine::GameObject* prefab);
  static Engine::GameObject* Load(Engine::GameObject* prefab, Engine::Vector3 position, Engine::Quaternion rotation);
  // Asks the filter (when `check`), spawns, makes sure of an AutoRemoveEffect and, for a layer
  // of 1 or more, puts the effect on it.
  static Engine::GameObject* AddHitEffect(Engine::GameObject* hit, Engine::Vector3 position, Engine::Quaternion rotation,
                                          int hitLayer, bool check = true);
  // With `removeFunc` an object active in the hierarchy is given back and an inactive one is
  // left alone; without it the object is destroyed (at once outside play mode).
  static void Remove(Engine::GameObject* go);
  // Preloading belongs to the asset loader; this does nothing.
  static void Preload(const Engine::AssetReference& prefab) { (void)prefab; }

  // An object already on the layer is left as it is, children included; otherwise it and
  // every object of its subtree that is active in the hierarchy move to the layer.
  static void SetLayer(Engine::GameObject* go, int layer);
  // Bullet: the layer named "Bullet"; anything else: layer 0.
  static void SetLayer(Engine::GameObject* go, Vorn::Skill::EffectLayer layer);
  // Every trail in the subtree, inactive ones included: on when `ret` and the device tier is
  // above the lowest, off otherwise; then cleared.
  static void ResetTrail(Engine::GameObject* go, bool ret);
  // True when the target lies within half the angle of the forward direction, both flattened
  // onto the ground plane.
  static bool WithinSight(Engine::Vector3 forward, Engine::Vector3 position, float fieldOfViewAngle,
                          Engine::Vector3 targetPos);

  // Plays through the audio manager in the owner's group (its instance id); the instance stays
  // the audio manager's, so these give back the empty instance.
  static Engine::Audio::EventInstance PlaySound(const Engine::Audio::EventReference& eventRef, Engine::GameObject* go);
  static Engine::Audio::EventInstance PlaySound(const std::string& path, Engine::GameObject* go);
  static void PlayOneShot(const std::string& path, Engine::Vector3 pos);
  static void PlayOneShot(const Engine::Audio::EventReference& eventRef, Engine::Vector3 pos);

  // The largest value the min-max value can take (curves: their largest key, at least 0).
  static float GetConstantMax(const Engine::MinMaxCurve& value);
  // Seconds the effect shows, at least 0.1, from the particle systems of the object and its
  // active descendants (handed back through `effects`).
  static float GetEffectLength(Engine::GameObject* go, std::vector<Engine::ParticleSystem*>& effects);
  static float GetEffectLength(Engine::GameObject* go);

  // False for an absent animator and one without a controller; otherwise whether one of its
  // parameters has exactly that name.
  static bool HasParameter(const Engine::Animator* animator, const std::string& name);
};
