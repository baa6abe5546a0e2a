#pragma once
// The event track of a skill timeline and its clip asset. An event clip is a moment (0.1 s at
// run time, whatever its authored length): when the play head reaches it, it plays a monster
// animation or hands a skill action to the unit and may set one of the unit's animator
// parameters (EventPlayableBehaviour). The firing component reads and stamps these clips
// before it plays a timeline: a Break clip's start is the attack's break point, the script
// event clip gets the attack id in `parameValue`, and every clip the attack's speed.
//
//   {"type": "Vorn.Skill.EventTrack", "clips": [{"start": 0.4, "asset": {
//     "type": "Vorn.Skill.EventPlayable", "eventType": "Client", "skillAction": "ScriptEvent",
//     "parameName": "fire", "parameterType": "Bool", "parameValue": 1, "ani": "Attack"}}]}
#include <string>

#include "engine/animation/AnimatorControllerParameter.h"
#include "engine/catalog/AssetReference.h"
#include "engine/timeline/Playable.h"
#include "engine/timeline/TimelineAsset.h"
#include "skill/BattleEnums.h"
#include "skill/SkillEnums.h"

namespace Vorn::Skill {

class EventPlayable : public Engine::PlayableAsset {
 public:
  static constexpr double kMomentLength = 0.1;

  EventType eventType = EventType::Attack;
  SkillAction skillAction = SkillAction::None;
  // Handed to the behaviour; nothing reads it.
  Engine::AssetReference bulletAsset;
  Engine::AnimatorControllerParameterType parameterType = Engine::AnimatorControllerParameterType::Float;
  // The animator parameter, or for ScriptEvent the event name the firing component matches.
  std::string parameName;
  // The value for SetSkillAction and the animator; the attack id for the script event clip.
  float parameValue = 0;
  // The animator speed of PlayAnimatorState; the firing component writes the attack's speed.
  float playSpeed = 1;
  MonsterAni ani = MonsterAni::Run;

  Engine::Playable CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject* owner) override;
  // An event clip described without a length is a moment from the start.
  double duration() const override { return kMomentLength; }

  // Editor values, read by nothing in the host.
  int speed() const { return 0; }
  bool showParameterType() const;
};

class EventTrack : public Engine::TrackAsset {
 public:
  void OnCreateClip(Engine::TimelineClip& clip) override;
  // Names every event clip after its type and makes every clip a moment, then mixes.
  Engine::Playable CreateTrackMixer(Engine::PlayableGraph& graph, Engine::GameObject* owner, int inputCount) override;
};

}  // namespace Vorn::Skill
