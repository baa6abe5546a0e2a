#pragma once
// Animates a projectile object: its fly action while it flies and its end action once it has
// landed (on the animator when the object has one, else as a state of its vertex-animation
// player), a uniform scale taken one frame after it is enabled, and, for a vertex-animated
// object that has landed, the planar-shadow plane under it ("_ShadowPlane", "_WorldPos"),
// found by a ray down onto `layer` whenever the object has moved.
//
// Life: created → its animator or player found; every enable (pool reuse included) → flight
// state, shadow plane reset; OnFlyEnd (the parabola landing) → end state. Main thread only.
#include <string>

#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Animator;
}
class MaterialPropertyBlockController;

class BulletAnimationPlayer : public Engine::Cloneable<BulletAnimationPlayer, Engine::Behaviour> {
 public:
  std::string flyAction;
  std::string endAction;
  // Authored with the template; nothing reads it.
  std::string runAction;
  float scale = 1;
  bool planeShadow = true;
  // Layers the shadow ray may hit.
  int layer = 0;

  // Ends the flight animation: nothing when the object is inactive or there is no end action.
  void OnFlyEnd();

  bool end() const { return end_; }
  Engine::Vector4 plane() const { return plane_; }

  void RemapReferences(const Engine::ObjectRemap& remap) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void PlayAction(const std::string& action);
  void WriteShadow();
  Engine::Routine ScaleNextFrame();

  Engine::Ref<MaterialPropertyBlockController> controller;
  Engine::Ref<Engine::Animator> animator;
  Engine::Vector3 last;
  bool end_ = false;
  Engine::Vector4 plane_;
};
