#pragma once
// A skill's asset: the templates its projectile, hits and effects are spawned from. The asset
// loader loads it by address and, when it preloads an object, hands the asset its list so the
// templates are in the pool before the skill first fires.
#include "assets/LoadMgr.h"
#include "engine/catalog/AssetReference.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "skill/EffectLayer.h"

namespace Vorn::Skill {

class BulletAsset : public Engine::Object {
 public:
  Engine::AssetReference bullet;
  Engine::AssetReference hit;
  Engine::AssetReference effect;
  Engine::AssetReference lockEffect;
  Engine::AssetReference getHit;
  Engine::Ref<Engine::GameObject> emptyEffect;
  EffectLayer layer = EffectLayer::Default;
  EffectLayer hitLayer = EffectLayer::Default;

  BulletAsset() = default;
  ~BulletAsset() override;

  // Starts loading every template the asset refers to into the pool, recording what the
  // loader pools in the list (when given). Returns before the loads finish.
  void Preload(const LoadMgr::ObjectListPtr& list);
};

}  // namespace Vorn::Skill
