#pragma once
// Clips baked for the vertex-animation shader: the bake stores every frame of every clip in
// one strip, and the shader shows the frame that a start frame, a frame count and a play
// position in seconds select. A catalogue asset of type "VertexAnimation" (form in
// docs/engine-animation.md) holds the clips of one bake; object templates name it, or write
// the same clips inline, for their vertex-animation players.
//
// The shader values a player sets for a clip: "_StartFrame" (the clip's first frame),
// "_FrameCount" (its number of frames) and "_OffsetSeconds" (how far it has run).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Object.h"

namespace Engine {

// One clip of a bake. The members are named as the host's clip tables name them.
struct VertexAnimationClip {
  std::string Name;
  int StartFrame = 0;
  // The clip's last frame; kept with the bake, nothing plays by it.
  int EndFrame = 0;
  int FrameCount = 1;
  // Play rate; 0 stands for 1.
  float Speed = 0;
  // Whether the clip repeats when it is played as a state.
  bool loop = false;
};

class VertexAnimation final : public Object {
 public:
  // Bakes take 30 frames a second: a clip of n frames lasts (n − 1) / 30 seconds.
  static constexpr int kFrameRate = 30;

  std::vector<VertexAnimationClip> clips;

  // The clips of a description (an array of clip objects); std::invalid_argument names the
  // place within `place` for a malformed clip, an unknown key or a name given twice.
  static std::vector<VertexAnimationClip> ReadClips(const nlohmann::json& clips, const std::string& place);
};

}  // namespace Engine
