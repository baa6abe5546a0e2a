#pragma once
// The run-time side of one event clip: when the play head enters the clip it plays a monster
// animation on a monster, or hands the clip's skill action to the unit's firing component and,
// for PlayAnimatorState, sets the named animator parameter (and the animator's speed).
#include <functional>
#include <string>

#include "engine/animation/AnimatorControllerParameter.h"
#include "engine/catalog/AssetReference.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/Playable.h"
#include "skill/BattleEnums.h"
#include "skill/SkillEnums.h"

class Attachable;

namespace Engine {
class GameObject;
}

namespace Vorn::Skill {

class BulletAsset;

class EventPlayableBehaviour : public Engine::PlayableBehaviour {
 public:
  // Plays a monster animation once on the unit when it is a monster (true when it was one);
  // the monster component installs it.
  static inline std::function<bool(Attachable& unit, MonsterAni ani)> playMonsterAnimation;

  // Everything happens when the clip is entered.
  EventPlayableBehaviour() {
    LeaveOutOfFrames();
    LeaveOutOfPauses();
  }

  // What entering the clip reads comes first, together.
  Engine::Ref<Engine::GameObject> owner;
  SkillAction skillAction = SkillAction::None;
  float parameValue = 0;
  Engine::Ref<Attachable> gun;
  std::string parameName;
  EventType eventType = EventType::Attack;
  Engine::AnimatorControllerParameterType parameterType = Engine::AnimatorControllerParameterType::Float;
  float playSpeed = 1;
  MonsterAni ani = MonsterAni::Run;
  Engine::AssetReference bulletAsset;

  void OnBehaviourPlay(Engine::Playable playable, const Engine::FrameData& info) override;
};

}  // namespace Vorn::Skill
