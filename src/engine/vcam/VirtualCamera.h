#pragma once
// A virtual camera: a pose (its object's transform) and a lens that a CameraBrain hands to the
// real camera while this one is live. It takes part while it is enabled and active in the
// hierarchy; which one of those a brain shows is CameraBrain's rule (the solo camera, else the
// highest priority, else the one enabled last).
#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace Engine {

struct LensSettings {
  // Vertical field of view in degrees.
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.1f;
  float farClipPlane = 5000.0f;
};

class VirtualCamera final : public Cloneable<VirtualCamera, Behaviour> {
 public:
  static constexpr int kDefaultPriority = 10;

  LensSettings lens;
  int priority = kDefaultPriority;

  // The cameras that take part (enabled and active in the hierarchy), in the order they were
  // enabled.
  static const std::vector<VirtualCamera*>& Enabled();
  // Grows each time a camera is enabled; the larger stamp was enabled later.
  std::uint64_t enabledStamp() const { return stamp_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t stamp_ = 0;
};

}  // namespace Engine
