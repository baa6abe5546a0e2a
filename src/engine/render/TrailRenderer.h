#pragma once
// A trail left behind a moving object. Headless there is no trail to draw; the renderer keeps
// its switch and counts how often its trail was cleared.
#include "engine/scene/Component.h"

namespace Engine {

class TrailRenderer final : public Cloneable<TrailRenderer> {
 public:
  bool enabled() const { return enabled_; }
  void set_enabled(bool value) { enabled_ = value; }
  // Drops every point of the trail.
  void Clear() { ++clearCount_; }
  int clearCount() const { return clearCount_; }

 protected:
  bool takesPartInFrames() const override { return false; }

 private:
  bool enabled_ = true;
  int clearCount_ = 0;
};

}  // namespace Engine
