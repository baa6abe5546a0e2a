/*
 * Lets scripts play a MonsterDie and adjust its timing.
 */
#include "battle/MonsterDie.h"
#include "bindings/EngineTypes.h"
#include "engine/scene/GameObject.h"

namespace {

// Speed is reachable in two ways, by assigning the property or by calling AddSpeed.
struct MonsterDie_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<MonsterDie>()
        .Constructor(JS::New<MonsterDie>())
        .Method("Play", &MonsterDie::Play)
        .Method("AddSpeed", &MonsterDie::AddSpeed)
        .Property("Speed", &MonsterDie::Speed)
        .Property("RemoveTime", &MonsterDie::RemoveTime)
        .Build();
  }
};

const JS::Registrar<MonsterDie, Engine::Behaviour> kMonsterDie("MonsterDie", &MonsterDie_Wrap::GetRegisterInfo);

}  // namespace
