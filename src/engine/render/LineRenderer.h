#pragma once
// A line through a list of points. Headless nothing is drawn; the renderer keeps its points
// and widths.
#include <vector>

#include "engine/render/Renderer.h"

namespace Engine {

class LineRenderer final : public Cloneable<LineRenderer, Renderer> {
 public:
  float startWidth() const { return startWidth_; }
  void set_startWidth(float value) { startWidth_ = value; }
  float endWidth() const { return endWidth_; }
  void set_endWidth(float value) { endWidth_ = value; }
  // Points are in world space unless turned off (then in the object's own space).
  bool useWorldSpace() const { return useWorldSpace_; }
  void set_useWorldSpace(bool value) { useWorldSpace_ = value; }

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Growing adds points at the origin; shrinking drops the last ones.
  void set_positionCount(int count);
  // An index outside the list is ignored by SetPosition and reads as zero from GetPosition.
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  const std::vector<Vector3>& positions() const { return positions_; }

 private:
  std::vector<Vector3> positions_{Vector3::zero, Vector3::forward};
  float startWidth_ = 1;
  float endWidth_ = 1;
  bool useWorldSpace_ = true;
};

}  // namespace Engine
