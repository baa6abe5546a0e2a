#pragma once
// One entry of the beam registry: a line with its age and lifetime.
#include "engine/scene/Ref.h"
#include "skill/FxBeam.h"

class Fx {
 public:
  // Gives the line object back and lets go of both of its ends.
  void Remove();

  Engine::Ref<FxBeam> fxBeam;
  float curTime = 0;
  float time = 0;
  int srcId = 0;
  int targetId = 0;
};
