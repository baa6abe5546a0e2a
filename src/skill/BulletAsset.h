#pragma once
// A skill asset: what one attack pattern fires. The projectile kind, which muzzles fire, the
// bursts, the templates of the projectile, its hits and effects (catalogue references), the
// speeds (integers in 1/10000 units per second: 100000 is 10 units per second) and the layers.
// Loaded by name through the asset loader and shared by every unit that fires it; when the
// loader preloads it, it pools its templates (Preload).
//
// The defaults are those of a new asset. In a bundle it is an entry of type
// "Vorn.Skill.BulletAsset" whose keys are the fields below (docs/skills.md).
#include "assets/LoadMgr.h"
#include "engine/audio/Studio.h"
#include "engine/catalog/AssetReference.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "skill/SkillEnums.h"

namespace Vorn::Skill {

class BulletAsset : public Engine::Object {
 public:
  BulletType bulletType = BulletType::MoveForward;
  MuzzleType muzzleType = MuzzleType::None;
  bool oneByOne = false;
  Engine::AssetReference bullet;
  Engine::AssetReference lockEffect;
  Engine::AssetReference hit;
  Engine::AssetReference getHit;
  bool autoRemove = true;
  Engine::Audio::EventReference hitSoundRef;
  EffectLayer layer = EffectLayer::Default;
  EffectLayer hitLayer = EffectLayer::Default;
  int speed = 100000;
  float randomX = 0;
  float randomY = 0;
  float randomZ = 0;
  Engine::Vector3 offset;
  Engine::AssetReference effect;
  float effectTime = 0.2f;
  int count = 1;
  float fireTime = 0.05f;
  EndWay endWay = EndWay::None;
  float endRadius = 0;
  float speedMin = 100000;
  float speedMax = 100000;
  // A direct template (no catalogue reference); the one read with the asset is its own.
  Engine::Ref<Engine::GameObject> emptyEffect;

  BulletAsset() = default;
  ~BulletAsset() override;

  // The index of the layer named "Bullet" for EffectLayer::Bullet, else 0.
  int Layer() const;
  int HitLayer() const;

  // The resolved templates: a reference's own loaded template, else the one a load already
  // started by the asset loader produced; none for an invalid key or a load not finished.
  Engine::GameObject* Bullet() const { return Resolve(bullet); }
  Engine::GameObject* Hit() const { return Resolve(hit); }
  Engine::GameObject* GetHit() const { return Resolve(getHit); }
  Engine::GameObject* LockEffect() const { return Resolve(lockEffect); }
  Engine::GameObject* Effect() const { return Resolve(effect); }

  // Starts loading every template the asset refers to into the pool, recording what the
  // loader pools in the list (when given). Returns before the loads finish.
  void Preload(const LoadMgr::ObjectListPtr& list);

  // The fields of a bundle entry (see above); throws for an unknown key or a bad value.
  static std::unique_ptr<BulletAsset> Read(const nlohmann::json& entry, const std::string& source);

 private:
  static Engine::GameObject* Resolve(const Engine::AssetReference& reference);
  // What the asset destroys with itself: the empty effect it was read with, even when a script
  // has set another one since.
  Engine::Ref<Engine::GameObject> ownEmptyEffect_;
};

}  // namespace Vorn::Skill
