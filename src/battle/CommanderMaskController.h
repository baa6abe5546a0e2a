#pragma once
// Switches how the sprites and particles under it meet sprite masks: with enableMask, the
// sprite named exactly "BG" shows outside the mask and every other sprite and particle
// renderer inside it; without, none of them is masked. Applied at the first frame to the
// renderers active then; a later change takes effect through Mask().
#include "engine/scene/Behaviour.h"

class CommanderMaskController : public Engine::Cloneable<CommanderMaskController, Engine::Behaviour> {
 public:
  bool enableMask = false;
  void Mask();

 protected:
  void Start() override { Mask(); }
};
