#pragma once
// The effect track of a skill timeline and its clip asset: each clip shows an effect template
// at the unit's muzzles, on the unit, on its targets or along its aim line while the clip plays
// (EffectPlayableBehaviour). Preloading a timeline pools its clips' effects.
//
//   {"type": "Vorn.Skill.EffectTrack", "clips": [{"start": 0.2, "duration": 0.5, "asset": {
//     "type": "Vorn.Skill.EffectPlayable", "parentType": "Target", "effect": "<guid>",
//     "layer": ["Bullet"], "notCtrlTime": false, "isLvUp": false, "lockWithPos": false}}]}
#include "engine/catalog/AssetReference.h"
#include "engine/timeline/Playable.h"
#include "engine/timeline/TimelineAsset.h"
#include "skill/SkillEnums.h"

namespace Vorn::Skill {

class EffectPlayable : public Engine::PlayableAsset {
 public:
  ParentType parentType = ParentType::Bullet;
  Engine::AssetReference effect;
  // A layer mask: the lowest set bit from 1 to 30 is the layer the effects are put on; bit 0
  // alone, bit 31 or no bit leaves them on their own layers.
  int layer = 0;
  // The effects run by themselves: not followed, not removed with the clip, not driven by the
  // clip time; each ends by its own AutoRemoveEffect.
  bool notCtrlTime = false;
  // The level-up muzzles instead of the muzzles (Bullet and AimLine).
  bool isLvUp = false;
  // Target: at the positions recorded in the target list, never moved afterwards.
  bool lockWithPos = false;
  // The clip that holds this asset.
  Engine::TimelineClip* OwningClip = nullptr;

  Engine::Playable CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject* owner) override;

  // The layer the mask gives (0: none).
  static int LayerOf(int mask);
};

class EffectTrack : public Engine::TrackAsset {
 public:
  // Names a new clip "特效" and tells its effect clip which clip holds it.
  void OnCreateClip(Engine::TimelineClip& clip) override;
  bool CanCompileClips() const { return GetClips().empty(); }
};

}  // namespace Vorn::Skill
