#pragma once
// A trail left behind a moving object. Headless there is no trail to draw; the renderer keeps
// its switch and counts how often its trail was cleared.
#include "engine/render/Renderer.h"

namespace Engine {

class TrailRenderer final : public Cloneable<TrailRenderer, Renderer> {
 public:
  // Drops every point of the trail.
  void Clear() { ++clearCount_; }
  int clearCount() const { return clearCount_; }
  // Seconds a point of the trail lasts.
  float time() const { return time_; }
  void set_time(float seconds) { time_ = seconds; }

 private:
  int clearCount_ = 0;
  float time_ = 5;
};

}  // namespace Engine
