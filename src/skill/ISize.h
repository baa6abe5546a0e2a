#pragma once
// A unit that knows its extent (width, height, depth); aim and hit points are lifted by half
// its height.
#include "engine/math/Vector3.h"

namespace Vorn::Skill {

class ISize {
 public:
  virtual ~ISize() = default;
  virtual Engine::Vector3 Size() = 0;
};

}  // namespace Vorn::Skill
