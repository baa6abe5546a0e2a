#pragma once
// The firing component every tower and monster is built on: the unit's side of IGun.
//
// - It keeps the unit's muzzles, its current target and aim position, and its target list,
//   which scripts fill before a multi-target attack.
// - DoAttack plays a named skill timeline, sped up or slowed down so that the attack's break
//   point lands on the attack interval the script asks for, with the script's attack id
//   written into the matching event clip.
// - AddBulletByName / AddBulletByAsset fire a skill asset: they pick the muzzles, spread bursts
//   over time (and for circle bursts over a circle), build each projectile of the asset's kind
//   (BulletKinds) and hand it to the bullet registry.
// - It records the animator's parameter values when the unit is created and writes them back
//   when the unit goes back to its pool (ResetParameter, called by the unit).
//
// Towers and monsters derive from it and run its creation step first in theirs. Main thread.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/animation/Animator.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/PlayableDirector.h"
#include "skill/IGun.h"

namespace Vorn::Skill {
class BulletAsset;
}

class Attachable : public Engine::Cloneable<Attachable, Engine::Behaviour>, public Vorn::Skill::IGun {
 public:
  using Muzzles = Vorn::Skill::Muzzles;
  using IBullet = Vorn::Skill::Bullet::IBullet;
  using BulletAsset = Vorn::Skill::BulletAsset;

  Attachable() = default;
  // A copy has the same muzzles (pointed at the copied model), an empty target list and no
  // recorded parameters; its creation step finds its own animator and timeline player.
  Attachable(const Attachable& other);
  ~Attachable() override;

  // The muzzles and the upgraded model's muzzles (set in descriptions as paths below the unit,
  // resolved by the creation step).
  Muzzles bullets;
  Muzzles lvUpBullets;
  std::vector<std::string> bulletPaths;
  std::vector<std::string> lvUpBulletPaths;

  // --- IGun
  Engine::GameObject* Root() const override;
  const Muzzles& GetMuzzle() const override { return bullets; }
  // Nothing here; the tower acts on it.
  void SetSkillAction(Vorn::Skill::SkillAction skillAction, const std::string& data, float value) override;
  const Muzzles& GetLvUpMuzzle() const override { return lvUpBullets.empty() ? bullets : lvUpBullets; }
  Engine::Transform* Target() const override { return target.get(); }
  void set_Target(Engine::Transform* value) override { target = value; }
  Engine::Vector3 TargetPos() const override { return targetPos_; }
  void set_TargetPos(Engine::Vector3 value) override { targetPos_ = value; }
  Vorn::Skill::TargetList& GetMultipleTarget() override { return multipleTargets_; }
  Engine::GameObject* AddBulletByName(const std::string& name, Engine::Transform* target, float time) override;
  void AddBullet(std::shared_ptr<IBullet> bullet) override;
  Engine::Animator* animator() const override { return animator_.get(); }
  void set_animator(Engine::Animator* value) override { animator_ = value; }
  bool canRotate() const override { return false; }
  bool CanPlaySound() const override { return canPlaySound_; }
  void set_CanPlaySound(bool value) override { canPlaySound_ = value; }
  int Speed() const override { return speed_; }
  void set_Speed(int value) override { speed_ = value; }
  int BulletIndex() override;
  bool Self() const override { return self_; }
  void set_Self(bool value) override { self_ = value; }

  // --- own operations
  // Like BulletIndex over the upgraded muzzles (the muzzles when there are none).
  int TranBulletIndex();
  bool TargetHasShield() const { return targetHasShield_; }
  void set_TargetHasShield(bool value) { targetHasShield_ = value; }
  // A hit from a scripted multi-hit effect; nothing here, the tower takes a star.
  virtual void OnHit(Engine::GameObject* hit);
  void ClearTargets();
  // Appends an entry unless one with this id is in the list; an absent target is refused.
  void AddTarget(int id, Engine::Transform* target);
  void RecordParameter();
  void ResetParameter();
  bool HasParameter(const std::string& name) const;

  // Plays the skill timeline `tl` for an attack every `last` seconds and aims at `tran`; the
  // result is the speed factor times the timeline's length. Throws "找不到Timeline " + tl for a
  // timeline the catalogue does not have. `pass` is not used.
  virtual float DoAttack(const std::optional<std::string>& tl, float pass, float last, Engine::Transform* tran,
                         const std::optional<std::string>& eventName = std::nullopt, float id = 0,
                         bool targetHasShield = false);
  Engine::GameObject* AddBulletByAsset(BulletAsset* asset, Engine::Transform* target, float time);
  // The projectile factory: builds one projectile of the asset's kind from the muzzle.
  Engine::GameObject* AddBulletWithTargetPosition(BulletAsset* asset, Engine::Transform* muzzle,
                                                  Engine::Transform* target, Engine::Vector3 forward,
                                                  Engine::Vector3 TargetPos, float time, float speed);
  // The factory with the unit's own aim position and speed 0.
  Engine::GameObject* AddBullet(BulletAsset* asset, Engine::Transform* muzzle, Engine::Transform* target,
                                Engine::Vector3 forward, float time);
  // One delayed shot of a burst; the caller starts it on this component.
  Engine::Routine AddBulletWait(BulletAsset* asset, float dt, Engine::Transform* muzzle, Engine::Vector3 forward,
                                Engine::Vector3 tPos, float time, float ds);

  Engine::PlayableDirector* TimelinePlayer() const { return timelinePlayer.get(); }

  // Registers a unit type for descriptions with the muzzle fields ("bullets", "lvUpBullets":
  // paths below the unit).
  template <class T>
  static Engine::ComponentRegistry::Builder<T> RegisterUnit(const std::string& typeName) {
    auto paths = [](const nlohmann::json& v) { return v.get<std::vector<std::string>>(); };
    return Engine::ComponentRegistry::Register<T>(typeName)
        .Field("bullets", [paths](T& a, const nlohmann::json& v) { a.bulletPaths = paths(v); })
        .Field("lvUpBullets", [paths](T& a, const nlohmann::json& v) { a.lvUpBulletPaths = paths(v); });
  }

  void RemapReferences(const Engine::ObjectRemap& remap) override;

 protected:
  // The creation step: the animator, the timeline player (found or added, not playing by
  // itself) and the animator's parameter values.
  void Awake() override;
  void OnDestroy() override;

  int bulletIndex = 0;
  int tranBulletIndex = 0;
  Engine::Ref<Engine::Transform> target;
  Engine::Ref<Engine::PlayableDirector> timelinePlayer;

 private:
  using ParameterValue = std::variant<bool, int, float>;

  Vorn::Skill::TargetList multipleTargets_;
  std::optional<std::unordered_map<std::string, ParameterValue>> parameters_;
  Engine::Vector3 targetPos_;
  Engine::Ref<Engine::Animator> animator_;
  bool canPlaySound_ = false;
  int speed_ = 0;
  bool self_ = false;
  bool targetHasShield_ = false;
};
