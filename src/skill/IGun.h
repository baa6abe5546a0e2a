#pragma once
// A unit that fires: its muzzles, its target and aim position, its target list, the skill
// actions its timelines ask of it, and how its projectiles start. The firing component
// (Attachable) is its implementation, and with it every tower and monster.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "skill/IBullet.h"
#include "skill/SkillEnums.h"
#include "skill/TargetWithID.h"

namespace Engine {
class Animator;
class GameObject;
class Transform;
}  // namespace Engine

namespace Vorn::Skill {

// Muzzles: transforms of the unit's model; an entry reads as none once its object is gone.
using Muzzles = std::vector<Engine::Ref<Engine::Transform>>;

class IGun {
 public:
  virtual ~IGun() = default;
  // The unit's own scene object.
  virtual Engine::GameObject* Root() const = 0;
  virtual const Muzzles& GetMuzzle() const = 0;
  // What an event clip of a skill timeline asks of the unit.
  virtual void SetSkillAction(SkillAction skillAction, const std::string& data, float value) = 0;
  // The upgraded model's muzzles, or the muzzles when there are none.
  virtual const Muzzles& GetLvUpMuzzle() const = 0;
  virtual Engine::Transform* Target() const = 0;
  virtual void set_Target(Engine::Transform* value) = 0;
  virtual Engine::Vector3 TargetPos() const = 0;
  virtual void set_TargetPos(Engine::Vector3 value) = 0;
  // The live target list: entry 0 is a beam's source, entries from 1 on its targets.
  virtual TargetList& GetMultipleTarget() = 0;
  // Fires the skill asset of that name; the projectile's object, or none.
  virtual Engine::GameObject* AddBulletByName(const std::string& name, Engine::Transform* target, float time) = 0;
  // Hands a projectile to the bullet registry unless it is already finished.
  virtual void AddBullet(std::shared_ptr<Bullet::IBullet> bullet) = 0;
  virtual Engine::Animator* animator() const = 0;
  virtual void set_animator(Engine::Animator* value) = 0;
  // True: a projectile starts with its muzzle's rotation; false: facing the aim position.
  virtual bool canRotate() const = 0;
  virtual bool CanPlaySound() const = 0;
  virtual void set_CanPlaySound(bool value) = 0;
  // The unit's projectile speed in 1/10000 units per second; 1 or more replaces the asset's.
  virtual int Speed() const = 0;
  virtual void set_Speed(int value) = 0;
  // The next muzzle index in turn; every read advances it.
  virtual int BulletIndex() = 0;
  // The side flag scripts set.
  virtual bool Self() const = 0;
  virtual void set_Self(bool value) = 0;
};

}  // namespace Vorn::Skill
