#pragma once
// The run-time side of one sound clip: starts the clip's event once, at the first mixer frame
// whose timeline time lies inside the clip, through the audio manager in the unit's sound group
// (or the music table), placed at the unit.
#include <vector>

#include "engine/audio/Studio.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/Playable.h"
#include "skill/SoundTrack.h"

namespace Vorn::Skill {

class SoundPlayableBehavior : public Engine::PlayableBehaviour {
 public:
  Engine::Audio::EventReference eventName;
  Engine::Audio::StopMode stopType = Engine::Audio::StopMode::ALLOWFADEOUT;
  std::vector<ParamRef> parameters;
  Engine::Ref<Engine::GameObject> TrackTargetObject;
  Engine::TimelineClip* OwningClip = nullptr;
  bool isMusic = false;

  // Starts the event when `time` lies in the clip and it was not started yet.
  void UpdateBehaviour(float time);
  // Starts the event as UpdateBehaviour does, without the time test.
  void OnEnter();
  void OnExit() {}
  void PlayEvent();

  bool started() const { return isPlayheadInside_; }
  const Engine::Audio::EventInstance& eventInstance() const { return eventInstance_; }

 private:
  bool isPlayheadInside_ = false;
  Engine::Audio::EventInstance eventInstance_;
};

}  // namespace Vorn::Skill
