/*
 * Supplies the name tables that NameOf indexes and descriptions are matched against. The parameter
 * only selects the overload; its value is ignored. Each table is a function-local static built on
 * the first call, so static initialisers elsewhere can use it too, and the returned reference
 * stays valid until program exit.
 */
#include "skill/SkillEnums.h"

#include "skill/BattleEnums.h"

namespace Vorn::Skill {

const std::vector<std::string>& NamesOf(BulletType) {
  static const std::vector<std::string> names = {"MoveForward", "MoveToTarget", "MoveBezier", "Lightning", "Bomb",
                                                 "Beam",        "MoveParabola", "RayLight",   "Missile",   "Circle"};
  return names;
}
const std::vector<std::string>& NamesOf(MuzzleType) {
  static const std::vector<std::string> names = {"None", "Transform", "Direction"};
  return names;
}
const std::vector<std::string>& NamesOf(EffectLayer) {
  static const std::vector<std::string> names = {"Default", "Bullet"};
  return names;
}
const std::vector<std::string>& NamesOf(EndWay) {
  static const std::vector<std::string> names = {"None", "Circle"};
  return names;
}
const std::vector<std::string>& NamesOf(EventType) {
  static const std::vector<std::string> names = {"Attack", "Client", "Break"};
  return names;
}
const std::vector<std::string>& NamesOf(SkillAction) {
  // Position is the number: ScriptEvent is 5 and stands at index 5. A name inserted in the middle
  // would shift every later one away from its enumerator.
  static const std::vector<std::string> names = {"None",     "Attack",      "PlayAnimatorState", "SyncAngle",
                                                 "FreeAngle", "ScriptEvent", "MonsterAnimation",  "Born"};
  return names;
}
const std::vector<std::string>& NamesOf(ParentType) {
  static const std::vector<std::string> names = {"Bullet", "Self", "Target", "AimLine", "Towers"};
  return names;
}
const std::vector<std::string>& NamesOf(ActionType) {
  static const std::vector<std::string> names = {"Event", "Sound", "Effect"};
  return names;
}

}  // namespace Vorn::Skill

// Defined at global scope because MonsterAni is named there unqualified; inside Vorn::Skill this
// would become a different function.
const std::vector<std::string>& NamesOf(MonsterAni) {
  static const std::vector<std::string> names = {"Run", "Die", "Attack", "Idle", "DieFly", "Born", "Out"};
  return names;
}
