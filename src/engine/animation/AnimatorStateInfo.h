#pragma once
// What an animator reports about the state a layer is in.
#include <string>
#include <string_view>

namespace Engine {

struct AnimatorStateInfo {
  std::string name;         // "" when the layer has no state (no controller)
  int shortNameHash = 0;    // hash of the state's name
  int fullPathHash = 0;     // hash of "Layer.State"
  float normalizedTime = 0; // whole loops done plus the part of the current one
  float length = 0;         // seconds of one loop at speed 1
  float speed = 1;          // the state's own speed
  bool loop = false;

  bool IsName(std::string_view stateName) const;
};

}  // namespace Engine
