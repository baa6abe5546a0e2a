#pragma once
// Turns a monster's attack animation into a grab: the tongue shoots out (animator state
// Stick); once its tip is within Distance of the target's spot (measured flat), the Back
// state plays backward in playback mode while a copy of the target rides the tip back and
// shrinks (the real target is hidden meanwhile); back at the start the monster eats (state
// Eat) and the copy is destroyed. A shielded target, or none, gives an empty tongue. It only
// watches the animator (every frame and in the root-motion step) and acts at fixed points.
// Main thread.
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorMove.h"
#include "engine/audio/Studio.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class MonsterProxy;

enum class AttackState : int { None = 0, Stick = 1, Swallow = 2, Eat = 3 };

class TongueAttack : public Engine::Cloneable<TongueAttack, Engine::Behaviour>, public Engine::AnimatorMoveListener {
 public:
  TongueAttack() = default;
  TongueAttack(const TongueAttack& other);

  Engine::Ref<Engine::Transform> tongue;
  std::string Stick, Back, Eat;
  float BackSpeed = 1;
  float Distance = 0;
  float ScaleSpeed = 1;
  Engine::Ref<Engine::Animator> flash;
  Engine::Ref<Engine::GameObject> EatEffect;
  Engine::Ref<Engine::GameObject> HitEffect;
  Engine::Audio::EventReference eventNameRef;
  // Descriptions: paths below the monster for the tongue tip and the overlay, catalogue
  // addresses for the effects.
  std::string tonguePath, flashPath, eatEffectName, hitEffectName;

  // Takes the target's spot for a new attack (nothing without a target).
  void Reset();
  // Starts an attack by hand ("State" 2).
  void Test();
  // A plain copy of `hit` that destroys itself when its time is up.
  Engine::GameObject* AddHitEffect(Engine::GameObject* hit, Engine::Vector3 position, Engine::Quaternion identity,
                                   int hitLayer);
  void PlaySound(Engine::GameObject* go);

  AttackState state() const { return PlayForward; }
  float CurScale() const { return curScale; }
  Engine::Transform* Copy() const { return target.get(); }
  Engine::Transform* Hidden() const { return src.get(); }

  void OnAnimatorMove() override;
  void RemapReferences(const Engine::ObjectRemap& remap) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Swallow();
  void DropCopy();

  Engine::Ref<Engine::Animator> animator;
  AttackState PlayForward = AttackState::None;
  Engine::Ref<MonsterProxy> monster;
  float curScale = 1;
  Engine::Ref<Engine::Transform> target;
  Engine::Vector3 targetPos;
  bool flashActive = false;
  Engine::Ref<Engine::Transform> src;
};
