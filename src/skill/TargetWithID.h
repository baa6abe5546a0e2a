#pragma once
// One entry of a unit's target list: the script's id of the targeted unit, its transform, the
// height added when aiming at it and where it stood when the entry was made. Entry 0 of a list
// is the source of a beam, the entries from 1 on its targets.
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Vorn::Skill {

class TargetWithID {
 public:
  int id = 0;
  Engine::Ref<Engine::Transform> target;
  // 0 when the entry is made; the beam kinds lift their ends by half the target's height.
  float FixY = 0;
  Engine::Vector3 srcPos;

  // The target's current position lifted by FixY. Throws for a target that is gone.
  Engine::Vector3 Position() const {
    Engine::Vector3 p = target->position();
    p.y += FixY;
    return p;
  }
};

// A unit's target list; the list object stays the same for the unit's life.
using TargetList = std::vector<std::shared_ptr<TargetWithID>>;

}  // namespace Vorn::Skill
