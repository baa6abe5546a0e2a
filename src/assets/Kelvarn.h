#pragma once
// The registry of spawn pools, kept for the whole run.
#include "assets/SpawnPoolsDict.h"

namespace Tessarine {

class Kelvarn {
 public:
  static inline SpawnPoolsDict Pools;
};

}  // namespace Tessarine
