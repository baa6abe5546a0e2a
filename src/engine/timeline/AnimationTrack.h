#pragma once
// The engine's animation track: its output is bound to an animator (the player's generic
// binding for the track), and each clip plays an animator state when the play head enters it.
//
//   {"type": "AnimationTrack", "clips": [
//     {"start": 0, "duration": 0.8, "asset": {"type": "AnimationPlayableAsset", "state": "Attack"}}]}
#include <string>

#include "engine/timeline/Playable.h"
#include "engine/timeline/TimelineAsset.h"

namespace Engine {

class AnimationTrack : public TrackAsset {};

class AnimationPlayableAsset : public PlayableAsset {
 public:
  // The state the bound animator plays from its start when the clip is entered.
  std::string state;

  Playable CreatePlayable(PlayableGraph& graph, GameObject* owner) override;
};

class AnimationPlayableBehaviour : public PlayableBehaviour {
 public:
  std::string state;

  void OnBehaviourPlay(Playable playable, const FrameData& info) override;
  void ProcessFrame(Playable playable, const FrameData& info, Object* playerData) override;

 private:
  bool entered_ = false;
};

}  // namespace Engine
