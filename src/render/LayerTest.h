#pragma once
// The one layer test the render components share: a layer is in a mask when adding the
// layer's bit leaves the mask as it was. A layer missing from the table (-1) selects bit 31,
// since only the low five bits of a layer number choose the bit.
namespace Render {

inline bool IsLayerInLayerMask(int layer, int mask) {
  const int bit = static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u));
  return (mask | bit) == mask;
}

// The scene object name of the interface toolkit's camera.
inline constexpr const char* kStageCameraName = "Stage Camera";

}  // namespace Render
