#pragma once
// Small helpers of the interface toolkit.
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine::UI {

class ToolSet {
 public:
  // "#RRGGBB" (opaque) or "#AARRGGBB", hexadecimal digits of either case; anything else reads
  // as opaque black.
  static Color ConvertFromHtmlColor(std::string_view text);
  // Turns UVs of a picture stored a quarter turn round in its atlas into the atlas's own:
  // within `baseUVRect`, the point (s, t) of the picture (0 to 1 across and up) sits at
  // (1 - t, s) of the stored entry.
  static void RotateUV(std::vector<Vector2>& uv, const Rect& baseUVRect);
};

}  // namespace Engine::UI
