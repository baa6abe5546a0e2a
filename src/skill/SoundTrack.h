#pragma once
// The sound track of a skill timeline: each clip starts an audio event once, when the timeline
// time first lies inside the clip (SoundPlayableBehavior, driven by the track's mixer). The
// event runs to its own end; leaving the clip or stopping the timeline does not stop it. A
// unit that may not play sounds builds its timelines without them.
//
//   {"type": "Vorn.Skill.SoundTrack", "clips": [{"start": 0.3, "asset": {
//     "type": "Vorn.Skill.SoundPlayable", "eventNameRef": {"guid": "{...}", "path": "event:/Skill/Fire"},
//     "eventLength": 1.2, "isMusic": false, "stopType": 0,
//     "parameters": [{"name": "intensity", "value": 0.5}]}}]}
#include <memory>
#include <vector>

#include "engine/audio/Studio.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/Playable.h"
#include "engine/timeline/TimelineAsset.h"

namespace Engine {
class GameObject;
}

namespace Vorn::Skill {

// One event parameter set before the start: its name, value and the middleware's id for it.
struct ParamRef {
  std::string name;
  float value = 0;
  Engine::Audio::PARAMETER_ID id;
};

class SoundPlayableBehavior;

class SoundPlayable : public Engine::PlayableAsset {
 public:
  SoundPlayable();

  // What every behaviour of this clip is copied from; never filled by the host.
  std::shared_ptr<SoundPlayableBehavior> templateBehaviour;
  Engine::Ref<Engine::GameObject> TrackTargetObject;
  float eventLength = 0;
  Engine::Audio::EventReference eventNameRef;
  Engine::Audio::StopMode stopType = Engine::Audio::StopMode::ALLOWFADEOUT;
  std::vector<ParamRef> parameters;
  bool isMusic = false;
  bool cachedParameters = false;
  Engine::TimelineClip* OwningClip = nullptr;

  // `eventLength` when an event is set, the default clip length otherwise.
  double duration() const override;
  Engine::Playable CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject* owner) override;
  // The last behaviour made for this clip.
  const std::shared_ptr<SoundPlayableBehavior>& behavior() const { return behavior_; }

 private:
  void CacheParameters();
  std::shared_ptr<SoundPlayableBehavior> behavior_;
};

// Each frame hands the timeline time to every sound clip of the track.
class SoundMixerBehaviour : public Engine::PlayableBehaviour {
 public:
  void ProcessFrame(Engine::Playable playable, const Engine::FrameData& info, Engine::Object* playerData) override;
};

class SoundTrack : public Engine::TrackAsset {
 public:
  void OnCreateClip(Engine::TimelineClip& clip) override;
  // Gives every sound clip the owner and its clip, then mixes with a SoundMixerBehaviour.
  Engine::Playable CreateTrackMixer(Engine::PlayableGraph& graph, Engine::GameObject* owner, int inputCount) override;
};

}  // namespace Vorn::Skill
