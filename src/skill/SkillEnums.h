#pragma once
// The enumerations of the skill system: what a skill asset fires and from where, how its
// bursts end, and what the clips of a skill timeline are and do. Their numbers are what assets,
// timelines and scripts carry.
#include <string>
#include <vector>

namespace Vorn::Skill {

// The projectile kind of a skill asset; the firing component builds one kind per value.
enum class BulletType : int {
  MoveForward = 0,
  MoveToTarget = 1,
  MoveBezier = 2,
  Lightning = 3,
  Bomb = 4,
  Beam = 5,
  MoveParabola = 6,
  RayLight = 7,
  Missile = 8,
  Circle = 9,
};

// Which muzzles a skill fires from.
enum class MuzzleType : int { None = 0, Transform = 1, Direction = 2 };

// The scene layer of projectiles and hit effects: Bullet is the layer named "Bullet", Default
// is layer 0.
enum class EffectLayer : int { Default = 0, Bullet = 1 };

// How a burst ends: Circle spreads its shots on a circle around the aim position.
enum class EndWay : int { None = 0, Circle = 1 };

// The role of an event clip: Client clips carry script events, the start of a Break clip is
// the skill's break point.
enum class EventType : int { Attack = 0, Client = 1, Break = 2 };

// What an event clip asks of the unit.
enum class SkillAction : int {
  None = 0,
  Attack = 1,
  PlayAnimatorState = 2,
  SyncAngle = 3,
  FreeAngle = 4,
  ScriptEvent = 5,
  MonsterAnimation = 6,
  Born = 7,
};

// Where an effect clip places its effects.
enum class ParentType : int { Bullet = 0, Self = 1, Target = 2, AimLine = 3, Towers = 4 };

// The kinds of skill element, for the export of skill timelines.
enum class ActionType : int { Event = 0, Sound = 1, Effect = 2 };

// The names of the values, in the order of their numbers (descriptions accept either).
const std::vector<std::string>& NamesOf(BulletType);
const std::vector<std::string>& NamesOf(MuzzleType);
const std::vector<std::string>& NamesOf(EffectLayer);
const std::vector<std::string>& NamesOf(EndWay);
const std::vector<std::string>& NamesOf(EventType);
const std::vector<std::string>& NamesOf(SkillAction);
const std::vector<std::string>& NamesOf(ParentType);
const std::vector<std::string>& NamesOf(ActionType);

// The value's name, "" for a number without one.
template <class E>
std::string NameOf(E value) {
  const auto& names = NamesOf(E{});
  const auto index = static_cast<std::size_t>(value);
  return static_cast<int>(value) >= 0 && index < names.size() ? names[index] : std::string();
}

}  // namespace Vorn::Skill
