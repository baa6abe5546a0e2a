/*
 * Holds two process-wide scale factors, clamped when set and put back to 1 by an engine reset.
 */
#include "engine/render/ScalableBufferManager.h"

#include <algorithm>

#include "engine/loop/Engine.h"

namespace Engine {
namespace {
float gWidth = 1, gHeight = 1;
[[maybe_unused]] const int kReset = AddResetHandler([] { ScalableBufferManager::Reset(); });
// The floor keeps a factor above zero: 0 becomes 0.001, and 1.5 becomes 1.
float Clamp(float f) { return std::clamp(f, 1e-3f, 1.0f); }
}  // namespace

float ScalableBufferManager::widthScaleFactor() { return gWidth; }
float ScalableBufferManager::heightScaleFactor() { return gHeight; }
void ScalableBufferManager::ResizeBuffers(float widthScale, float heightScale) {
  gWidth = Clamp(widthScale);
  gHeight = Clamp(heightScale);
}
void ScalableBufferManager::Reset() { gWidth = gHeight = 1; }

}  // namespace Engine
