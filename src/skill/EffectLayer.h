#pragma once
// The layer choices of a skill asset's objects.
namespace Vorn::Skill {

enum class EffectLayer : int { Default = 0, Bullet = 1 };

}  // namespace Vorn::Skill
