/*
 * Fires a clip's action once, when the play head enters it. Monster animations go to the
 * playMonsterAnimation hook; other actions go to the unit's Attachable, and PlayAnimatorState also
 * sets an animator parameter.
 */
#include "skill/EventPlayableBehaviour.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "skill/Attachable.h"
#include "skill/TransformUtility.h"

namespace Vorn::Skill {

void EventPlayableBehaviour::OnBehaviourPlay(Engine::Playable, const Engine::FrameData&) {
  Engine::GameObject* unit = owner.get();
  if (skillAction == SkillAction::None || unit == nullptr) return;
  Attachable* firing = unit->GetComponent<Attachable>();
  gun = firing;
  if (skillAction == SkillAction::MonsterAnimation) {
    if (firing != nullptr && playMonsterAnimation) playMonsterAnimation(*firing, ani);
    return;
  }
  if (firing == nullptr) return;
  firing->SetSkillAction(skillAction, parameName, parameValue);
  if (skillAction != SkillAction::PlayAnimatorState || parameName.empty()) return;
  Engine::Animator* animator = firing->animator();
  // Without the parameter the animator is left alone, speed included.
  if (!TransformUtility::HasParameter(animator, parameName)) return;
  // Every animator clip sets the speed, so a sped-up attack does not leave the unit's
  // animations running fast afterwards.
  animator->set_speed(playSpeed > 1 ? playSpeed : 1.0f);
  using Kind = Engine::AnimatorControllerParameterType;
  switch (parameterType) {
    case Kind::Float: animator->SetFloat(parameName, parameValue); break;
    // Truncation goes towards zero: 2.9 gives 2 and -2.9 gives -2.
    case Kind::Int: animator->SetInteger(parameName, static_cast<int>(std::trunc(parameValue))); break;
    // The float stands in for a flag: 0 and 0.05 are false, 0.1 and above are true.
    case Kind::Bool: animator->SetBool(parameName, !(parameValue < 0.1f)); break;
    case Kind::Trigger: animator->SetTrigger(parameName); break;
  }
}

}  // namespace Vorn::Skill
