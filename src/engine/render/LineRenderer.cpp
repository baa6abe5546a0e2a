/*
 * Bounds-checked access to a line's points, whose number is set apart from their values.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

namespace Engine {

// A negative count becomes 0, since cast to size_t it would ask for an enormous list.
void LineRenderer::set_positionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount()) return;
  positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3::zero;
  return positions_[static_cast<std::size_t>(index)];
}

}  // namespace Engine
