#pragma once
// The death effect the scripts put in a dead monster's place. Play sets it on the ground under
// the monster with the monster's facing; it slides on and turns a little, is pushed along the
// killing shot, leaves a blood stain once it has nearly stopped, can sink after that, and goes
// back to its pool after RemoveTime (its own scaled seconds; newer effects within 2 units
// speed it up through AddSpeed). Main thread.
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class AutoRemoveEffect;

class MonsterDie : public Engine::Cloneable<MonsterDie, Engine::Behaviour> {
 public:
  MonsterDie() = default;
  MonsterDie(const MonsterDie& other);

  float Speed = 0;
  float RemoveTime = 3;
  // From the template (descriptions: catalogue address of the stain, path of the effect).
  Engine::Ref<Engine::GameObject> Blood;
  Engine::Ref<Engine::Transform> Fx;
  std::string bloodName, fxPath;
  float SpeedDecay = 1;
  float MinAngle = -90, MaxAngle = 90;
  float RotationSpeed = 5;
  float StartDown = 3, DownDis = 1, DownTime = 1;

  void Play(Engine::Transform* monster, Engine::Vector3 shotDirection, float power);
  void AddSpeed();
  float playSpeed() const { return playSpeed_; }
  bool stained() const { return stop; }

  void RemapReferences(const Engine::ObjectRemap& remap) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void End();
  void BloodStep();

  float DownSpeed = 0;
  float DownCurTime = 0;
  float CurSpeed = 0;
  Engine::Vector3 bulletForward;
  Engine::Ref<Engine::Transform> fxParent;
  Engine::Vector3 fxLocalPos, fxLocalAngle;
  float curTime = 0;
  Engine::Vector3 forward;
  Engine::Quaternion targetRotation;
  bool playNext = false;
  float power_ = 0;
  bool stop = false;
  int layer = 0;
  float playSpeed_ = 1;
  Engine::Ref<AutoRemoveEffect> bloodRemove;
};
