#pragma once
// The line of a beam or a lightning on a pooled line template. The registry needs only its two
// ends; the line geometry belongs to the beam kinds.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Transform;
}

class FxBeam : public Engine::Cloneable<FxBeam, Engine::Behaviour> {
 public:
  Engine::Transform* Src() const { return src.get(); }
  void set_Src(Engine::Transform* value) { src = value; }
  Engine::Transform* Target() const { return target.get(); }
  void set_Target(Engine::Transform* value) { target = value; }

  int srcID = 0;
  int targetID = 0;
  // Height added to the target end (half the target's height for an aim line).
  float fixY = 0;

 private:
  Engine::Ref<Engine::Transform> src;
  Engine::Ref<Engine::Transform> target;
};
