#pragma once
// The clip table of a vertex-animated object: shows a baked clip by writing the clip's first
// frame, frame count and play position into the object's vertex-animation player, which owns
// the property block the shader reads.
//
// In object templates the clips are written inline or name a "VertexAnimation" asset of the
// catalogue (docs/engine-animation.md); the player is the one on the same object.
#include <string>
#include <vector>

#include "battle/AnimationFrameInfo.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class MaterialPropertyBlockController;

class AnimatedMeshAnimator : public Engine::Cloneable<AnimatedMeshAnimator, Engine::Behaviour> {
 public:
  // Shows the first clip named `animationName`, else the first named `replaceAni`, from
  // `offsetSeconds` on, and returns it. Throws std::runtime_error, writing nothing, when
  // neither name is in the table.
  const AnimationFrameInfo& Play(const std::string& animationName, float offsetSeconds, const std::string& replaceAni);
  // Shows the single first frame.
  void Stop();
  void Setup(std::vector<AnimationFrameInfo> frameInformations, MaterialPropertyBlockController* propertyBlockController);

  bool IsPlaying() const { return isPlaying_; }
  void set_IsPlaying(bool value) { isPlaying_ = value; }

  const std::vector<AnimationFrameInfo>& frameInformations() const { return FrameInformations; }

  void RemapReferences(const Engine::ObjectRemap& remap) override;

 private:
  // The set player, or the one of the same object when none was set.
  MaterialPropertyBlockController* Controller();
  const AnimationFrameInfo* Find(const std::string& name) const;

  std::vector<AnimationFrameInfo> FrameInformations;
  Engine::Ref<MaterialPropertyBlockController> PropertyBlockController;
  bool isPlaying_ = false;
};
