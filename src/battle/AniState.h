#pragma once
// One entry of a vertex-animation player's state table.
#include <string>
#include <vector>

#include "battle/TimeObject.h"

struct AniState {
  std::string name;  // the key PlayState looks up
  std::string ani;   // the baked clip the state plays
  // A clip (not a state) played when the state's clip ends, without show and hide lists;
  // "" for none.
  std::string next;
  std::vector<TimeObject> showWithTime;
  std::vector<TimeObject> hideObject;
};
