#pragma once
// Enumerations the battle parts share outside the skill namespace: how an effect played
// through the effect manager ends, the monster animations and the states of a hex cell.
#include <string>
#include <vector>

// How an effect played through the effect manager ends. EffectEnd takes the effect's own
// length and passes the duplicate filter; the others keep the caller's remove time.
enum class EffectEndBy : int { None = 0, AnimationEnd = 1, EffectEnd = 2, Hit = 3, Wait = 4 };

enum class MonsterAni : int { Run = 0, Die = 1, Attack = 2, Idle = 3, DieFly = 4, Born = 5, Out = 6 };

enum class HexState : int { None = 0, Disable = 1, Select = 2, Active = 3 };

const std::vector<std::string>& NamesOf(MonsterAni);
