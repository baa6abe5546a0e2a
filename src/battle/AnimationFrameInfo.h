#pragma once
// One baked clip of a vertex-animated object, as its clip table holds it.
#include <string>

struct AnimationFrameInfo {
  std::string Name;
  int StartFrame = 0;
  // The clip's last frame; kept with the bake, nothing plays by it.
  int EndFrame = 0;
  int FrameCount = 0;
  // Play rate; 0 stands for 1.
  float Speed = 0;
  // Whether the clip repeats when it is played as a state.
  bool loop = false;
};
