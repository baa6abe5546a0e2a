#pragma once
// A tween placed on an object in its scene or template description:
//
//   { "type": "AuthoredTween", "id": "show", "kind": "Scale", "to": [1.2, 1.2, 1.2],
//     "duration": 0.4, "delay": 0.1, "ease": "OutBack", "loops": 2, "loopType": "Yoyo" }
//
// The component makes its tween when it awakes (playing at once unless autoPlay is off) with
// its object as the tween's target and its id text as the tween's id, so
// Tweens::Restart(object, id) plays it again. It is not auto-killed: once complete it stays
// until restarted or until the component is destroyed, which kills it.
#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tweens.h"

namespace Engine {

class AuthoredTween : public Cloneable<AuthoredTween, Behaviour> {
 public:
  enum class Kind {
    Move,         // world position
    LocalRotate,  // local Euler angles; beyond360 takes them literally
    Scale,        // local scale
  };

  AuthoredTween() = default;
  // A copy carries the settings; it makes its own tween when it awakes.
  AuthoredTween(const AuthoredTween& other);

  std::string id;
  Kind kind = Kind::Move;
  Vector3 endValue;
  float duration = 1;
  float delay = 0;
  Ease ease = kDefaultEase;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool beyond360 = false;
  bool autoPlay = true;

  // None before the component has awoken and after it is destroyed.
  const std::shared_ptr<Tween>& tween() const { return tween_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<Tween> tween_;
};

}  // namespace Engine
