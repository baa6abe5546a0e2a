#pragma once
// A projectile that reaches a target behind the unit by a wide U-turn to a random side: a curve
// through a point 1.5 units ahead and one 6 units to the side. A target ahead (within 90
// degrees of the facing, on the ground plane) is steered at directly.
#include "skill/CurveBullet.h"

namespace Vorn::Skill::Bullet {

class Circle : public CurveBullet {
 public:
  using CurveBullet::CurveBullet;

  void Init() override;
};

}  // namespace Vorn::Skill::Bullet
