#pragma once
// A component that can be switched on and off. Setting `enabled` on an object that is active
// in the hierarchy runs OnEnable or OnDisable at once. Disabling does not stop routines.
#include "engine/scene/Component.h"

namespace Engine {

class Behaviour : public Component {
 public:
  bool enabled() const { return enabledSelf(); }
  void set_enabled(bool value) { SetEnabledSelf(value); }

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour&) = default;
};

}  // namespace Engine
