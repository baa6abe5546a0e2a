#pragma once
// The root-motion step: a component on an animator's object that implements this hears,
// every frame after the animator has been evaluated in the frame's animator phase (while the
// component is enabled and active), that the animator has moved. Taking the step over means
// the animator applies no root motion of its own (headless it never does).
namespace Engine {

class AnimatorMoveListener {
 public:
  virtual ~AnimatorMoveListener() = default;
  virtual void OnAnimatorMove() = 0;
};

}  // namespace Engine
