#pragma once
// The timeline track of a skill's effects, and its clip: an effect template to spawn while
// the clip plays. Preloading walks these to fill the pool before a skill first fires.
#include "engine/catalog/AssetReference.h"
#include "engine/timeline/TimelineAsset.h"

namespace Vorn::Skill {

class EffectPlayable : public Engine::PlayableAsset {
 public:
  Engine::AssetReference effect;
};

class EffectTrack : public Engine::TrackAsset {};

}  // namespace Vorn::Skill
